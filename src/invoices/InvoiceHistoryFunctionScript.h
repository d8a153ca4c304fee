#pragma once

#include "InvoiceFunctionScript.h"
#include "core/Consts.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QObject>
#include <QVariantMap>

// A history header row ("InvoiceHistoryHeaderCol"): what it shows, and the header's fields it
// carries.
class InvHistoryHeaderItem {
public:
    QString m_TxtNo;
    QString m_TxtARName;
    QString m_TxtDate;
    QString m_TxtInvAmt;
    QString m_TxCurrency;
    // The history shows neither.
    QString m_TxtDiscount;
    QString m_TxtAddCharge;
    QString CurryImg;
    bool Imgchecked = false;

    QString arno;
    QString address;
    double discount = 0;
    QString remark;
    QString saleman;
    QString currency;
    int isCustomer = 0;
    QString customerid;
    // -1 when the row shows nothing.
    int TreeItemIndex = -1;

    void SetItemData(const InvHeaderInfo& header, int treeIndex);
    QVariantMap toRow() const;

    void onbtnSelectClick() const;
    void OnCheckBoxClicked();
};

// A line of the open history invoice ("InvoiceHistoryDetailCol"), filled like a cart row.
class InvHistoryDetailItem {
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
    int mId = -1;

    void SetItemData(const InvDetailInfo& line);
    QVariantMap toRow() const;
};

// The list of the open history invoice's lines (the store's HistoryDetailRec).
class InvHistoryDetailScroll : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(InvHistoryDetailScroll)

    SOLK_CONTROL(ScrollList, mLoopListView)

public:
    InvHistoryDetailScroll();

    bool isListViewInited = false;

    void ShowData();
    void clearView();
    // The row at an index; nothing for an unknown row.
    QVariantMap rowAt(int row) const;
};

// The invoice history: settled invoices found by date range, number or customer, with their
// lines, copied into new invoices, deleted and printed.
class InvoiceHistoryFunctionScript : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(InvoiceHistoryFunctionScript)

    // The line list's panel.
    SOLK_CONTROL(Panel, PnlHistoryDetailScroll)
    SOLK_CONTROL(ScrollList, mLoopListView)
    SOLK_CONTROL(Panel, DetailPnl)
    SOLK_CONTROL(Label, TxtInvoice)
    // The line list's title: the open invoice's number.
    SOLK_CONTROL(Label, TxtDetailTitle)
    SOLK_CONTROL(Button, BtnDelete)
    SOLK_CONTROL(Button, BtnCopy)
    SOLK_CONTROL(Button, BtnQuit)
    SOLK_CONTROL(Button, BtnPrint)
    SOLK_CONTROL(Button, BtnSearch)
    SOLK_CONTROL(Toggle, TgDate)
    SOLK_CONTROL(Toggle, TgInvNo)
    SOLK_CONTROL(Toggle, TgCustomer)
    SOLK_CONTROL(InputField, SearchText)
    SOLK_CONTROL(Label, PlaceHolder)
    SOLK_CONTROL(Toggle, TogAllSelect)
    SOLK_CONTROL(Toggle, Tog3days)
    SOLK_CONTROL(Toggle, Tog7days)
    SOLK_CONTROL(Toggle, Tog30days)
    SOLK_CONTROL(Toggle, Tog60days)
    SOLK_CONTROL(Toggle, TogAlldays)
    // Captions of the line rows.
    SOLK_CONTROL(Label, LaQty)
    SOLK_CONTROL(Label, LaDisc)
    SOLK_CONTROL(Label, LaDealerDisc)
    SOLK_CONTROL(Label, LaCheck)

public:
    InvoiceHistoryFunctionScript();

    // Days of the range, 0 for all.
    int showdays = 3;
    bool isfirsttime = true;
    // The invoice whose lines are open.
    QString InvoiceNum;
    bool isListViewInited = false;
    TreeItemCountMgr mTreeItemCountMgr;

    void Init();
    // The main screen's entry: Init, then the last search kind's list of the day range.
    void openHistory();
    void ShowData();
    void clearView();
    void ShowHistoryInvoiceDetail(const QString& InvNo, int isCustomer, const QString& Custid);
    // Sends the history request with the search field's text and draws what the store holds.
    bool HttpGetHistoryMain(const QString& command, int days);

    // kind 0 date, 1 invoice number, any other customer.
    void onChangeSelected(int kind);
    // days 3, 7, 30, 60, or 0 for all.
    void onTriggerDateChange(int days);
    void onbtnHistorySearchNameClick();
    void onbtnCopyClick();
    void onbtnDeleteClick();
    void onBtnPrintClick();
    void onbtnQuitClick();
    // The history panel closed some other way (the back key): its line list goes with it.
    void onHistoryPanelShownChanged();
    void ToggleValueChanged(bool isOn);

    // The row at an index; nothing for an unknown row.
    QVariantMap rowAt(int row);
    InvHistoryHeaderItem headerItemAt(int row);

private:
    void wireControls();
    void applyTexts();
    void onRowActivated(int row, const QString& action);
    // Unchecks every header and redraws.
    void clearMarks();
    Toggle* dayToggle(int days) const;
    // Set while Init puts the toggles back, so that they load nothing.
    bool m_resetting = false;
};
