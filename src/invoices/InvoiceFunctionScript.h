#pragma once

#include "core/Consts.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QList>
#include <QObject>
#include <QVariantMap>

// The flat rows of the invoice tree: per invoice, in tree order, its line count and whether it
// is expanded and checked. A row is a header, followed by its lines while it is expanded.
class TreeItemCountMgr {
public:
    struct RowInfo {
        int treeIndex = -1;  // -1: no such row
        int childIndex = -1; // -1: the header row
        bool isHeader() const { return treeIndex >= 0 && childIndex < 0; }
        bool isLine() const { return treeIndex >= 0 && childIndex >= 0; }
    };

    void Clear();
    void AddTreeItem(int childCount, bool isExpand, bool isChecked);
    // Rebuilt from the store's nodes (ChildCount, mIsExpand, mIsChecked).
    void Rebuild(const QList<TreeViewItemData>& nodes);

    int TreeViewItemCount() const { return static_cast<int>(m_items.size()); }
    int GetTotalItemAndChildCount() const { return m_total; }
    RowInfo QueryTreeItemInfo(int row) const;
    // The row of an invoice's header; -1 outside the tree.
    int HeaderRowOf(int treeIndex) const;

    bool IsExpand(int treeIndex) const;
    void SetItemExpand(int treeIndex, bool isExpand);
    void ToggleItemExpand(int treeIndex);
    void SetAllExpand(bool isExpand);
    bool IsChecked(int treeIndex) const;
    void SetItemChecked(int treeIndex, bool isChecked);

private:
    struct Entry {
        int childCount = 0;
        bool expanded = false;
        bool checked = false;
    };
    void recount();
    QList<Entry> m_items;
    // The row of each header, in tree order.
    QList<int> m_firstRows;
    int m_total = 0;
};

// A header row ("InvoiceHeaderCol"): what it shows, and the header's fields that it carries.
class InvHeaderItem {
public:
    QString m_TxtNo;
    QString m_TxtARName;
    QString m_TxtDate;
    QString m_TxtDiscount;
    QString m_TxtAddCharge;
    QString m_TxtInvAmt;
    QString m_TxCurrency;
    QString CurryImg;
    // The arrow's turn: -90 expanded, 90 collapsed.
    int ImgArrow = 90;
    bool Imgchecked = false;

    QString invdate;
    QString arno;
    QString address;
    double discount = 0;
    double discpct = 0;
    double addcharge = 0;
    double charpct = 0;
    double invamt = 0;
    QString remark;
    QString saleman;
    QString currency;
    QString customerid;
    int isCustomer = 0;
    int deleted = 0;
    int settled = 0;
    // -1 when the row shows nothing.
    int TreeItemIndex = -1;
    bool isExpand = false;
    bool isChecked = false;

    void SetItemData(const InvHeaderInfo& header, int treeIndex, bool expanded, bool checked);
    // A header built from the row: its copies and the texts it shows.
    InvHeaderInfo header() const;
    QVariantMap toRow() const;

    // Amount, or a percentage followed by "%" when the percentage is not 0.
    static QString amountOrPercent(double amount, double percent);

    void onbtnSelectClick() const;
    void onbtnAddClick() const;
    void onbtnArrowClick() const;
    void OnCheckBoxClicked();
};

// A line row ("InvoiceDetailCol"), filled like a cart row.
class InvDetailItem {
public:
    QString m_Image;
    QString m_Partno;
    QString m_Partname;
    QString m_Qty;
    QString m_Unit;
    QString m_Unitprice;
    QString m_Discount;
    QString m_DealerDisc;
    QString m_Amount;
    bool Imgchecked = false;
    // The price and amount in full; the texts show them rounded.
    double price = 0;
    double amount = 0;

    // -1 when the row shows nothing.
    int TreeItemIndex = -1;
    int ChildIndex = -1;
    QString invno;
    int itemno = 0;
    QString image;
    QString customerid;
    int isCustomer = 0;
    int deleted = 0;
    int settled = 0;

    void SetItemData(const InvDetailInfo& line, int treeIndex, int childIndex);
    // A line built from the row, "/" written as ".." in its stock number and name.
    InvDetailInfo line() const;
    QVariantMap toRow() const;

    void onbtnSelectClick() const;
    void OnCheckBoxClicked();
};

// The invoice lists: open, customers', deleted and settled invoices as an expandable list of
// headers and lines, with the actions on the checked ones.
class InvoiceFunctionScript : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(InvoiceFunctionScript)

    SOLK_CONTROL(ScrollList, mLoopListView)
    SOLK_CONTROL(Panel, DetailPnl)
    SOLK_CONTROL(Picture, TitleImage)
    SOLK_CONTROL(Label, TxtInvoice)
    SOLK_CONTROL(Button, BtnSettle)
    SOLK_CONTROL(Button, BtnDelete)
    SOLK_CONTROL(Picture, DelImg)
    SOLK_CONTROL(Button, BtnQuit)
    SOLK_CONTROL(Button, BtnPrint)
    SOLK_CONTROL(Button, BtnExpandAllUp)
    SOLK_CONTROL(Button, BtnExpandAllDown)
    SOLK_CONTROL(Toggle, TogAllSelect)
    // Column captions of the rows.
    SOLK_CONTROL(Label, LaDiscount)
    SOLK_CONTROL(Label, LaAddCharge)
    SOLK_CONTROL(Label, LaAddItems)
    SOLK_CONTROL(Label, LaExpand)
    SOLK_CONTROL(Label, LaCheck)
    // The captions of a line's discount and dealer discount.
    SOLK_CONTROL(Label, LaDisc)
    SOLK_CONTROL(Label, LaDealerDisc)
    // The edit panels are the main screen's, so that the back key closes them too.
    Q_PROPERTY(Panel* mPnlInvEditHeader MEMBER mPnlInvEditHeader CONSTANT)
    Q_PROPERTY(Panel* mPnlInvEditDetail MEMBER mPnlInvEditDetail CONSTANT)

public:
    InvoiceFunctionScript();

    Panel* mPnlInvEditHeader;
    Panel* mPnlInvEditDetail;

    // The list shown.
    InvoiceViewState wrkInvoiceState = InvoiceViewState::Normal;
    // The header and the line being edited.
    InvHeaderInfo InvHead;
    InvDetailInfo InvDetail;
    // The header panel's choices: an amount, or a percentage followed by "%".
    QString TxtTotalDisc;
    QString TxtTotalAddCharge;
    QString TxtRemark;
    bool isListViewInited = false;
    TreeItemCountMgr mTreeItemCountMgr;

    // The main screen's menu entries: load the store, then these two.
    void init(InvoiceViewState state);
    // The main screen's entry: the store loads the list in `state`, which then shows.
    void openList(InvoiceViewState state);
    void resetSalesmanState();
    void ShowData();
    void clearView();

    // The row at a flat index; nothing for an unknown row.
    QVariantMap rowAt(int row);
    // The row objects at a flat index, filled from the store; TreeItemIndex -1 when the row
    // is not of that kind.
    InvHeaderItem headerItemAt(int row);
    InvDetailItem detailItemAt(int row);

    void onbtnSettleClick();
    void onbtnDeleteClick();
    void onbtnQuitClick();
    void onBtnPrintClick();
    // Collapses every invoice (BtnExpandAllUp).
    void OnExpandAllBtnClicked();
    // Expands every invoice (BtnExpandAllDown).
    void OnCollapseAllBtnClicked();
    void ToggleValueChanged(bool isOn);
    void OnExpandClicked(int treeIndex);
    // The header row's add button: the catalogue adds its items to the row's invoice.
    void onbtnAddClick();

    // Opens the header editor (InvModifyHeaderPanel) or the line editor (InvModifyDetailPanel)
    // in this screen's panel.
    void InvHeaderEdit(const InvHeaderInfo& header);
    void InvDetailEdit(const InvDetailInfo& line);

    // The header editor's Save: its fields become TxtTotalDisc, TxtTotalAddCharge and
    // TxtRemark, then SaveInvHeader.
    void onInvHeaderExitClick();
    // Saves the editor's header with the footer texts and the item sum counted by the server;
    // the editor stays open when a request fails.
    bool SaveInvHeader();
    // The line editor's Save: its four fields into the line, the amount recounted.
    void SaveInvDetail();
    // Closes the line editor without saving.
    void onInvDetailExitClick();

    // Reloads the shown list from the server and redraws it.
    void reload();

private:
    void wireControls();
    void applyTexts();
    void applyStateTexts();
    // Whether a list has been opened, so that its title and buttons have texts.
    bool m_dressed = false;
    void onRowActivated(int row, const QString& action);
    void redraw();
    void closeEditPanel(Panel* panel);
};
