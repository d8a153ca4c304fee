#pragma once

#include "core/Records.h"
#include "core/Registry.h"
#include "core/Scheduler.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QObject>
#include <QVariantMap>

// One row of the cart's line list, as the screen shows it.
struct InvEntryDetailItem {
    // The row of `line` at `index`: picture, number and name unescaped for reading, the numbers
    // in their default text, the check mark. Empty when there is no line.
    static QVariantMap SetItemData(const InvDetailInfo* line, int index);
};

// The cart's line list over the recycled scroll list.
class InvoiceEntryViewList : public QObject {
    Q_OBJECT
public:
    explicit InvoiceEntryViewList(QObject* parent);

    ScrollList* mLoopListView;
    bool isListViewInited = false;

    // The rows of the cart as last read.
    void ShowData();
    void clearView();
};

// The cart screen: the invoice being entered for one customer, kept on the server as input
// data. Every Init reads the cart again.
class InvEntryManager : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(InvEntryManager)

    SOLK_CONTROL(Label, txtInvNum)
    SOLK_CONTROL(Label, txtInvDate)
    SOLK_CONTROL(Label, txtInvTime)
    SOLK_CONTROL(Label, txtCustName)
    SOLK_CONTROL(Label, txtAddress)
    SOLK_CONTROL(Label, txtRemark)
    SOLK_CONTROL(Label, txtTotalDisc)
    SOLK_CONTROL(Label, txtTotalAddCharge)
    SOLK_CONTROL(Label, txtTotalAmount)
    SOLK_CONTROL(Label, LaCurreny)
    SOLK_CONTROL(Picture, CurryImg)
    SOLK_CONTROL(Button, mbtnSettle)
    SOLK_CONTROL(Button, mbtnQuit)
    SOLK_CONTROL(Button, mbtnEditFooter)
    SOLK_CONTROL(Button, mbtnEditCustomer)
    SOLK_CONTROL(Button, mbtnAddItem)
    SOLK_CONTROL(Button, mbtnDelItem)
    // Captions.
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_LaInvNum)
    SOLK_CONTROL(Label, m_LaCustomer)
    SOLK_CONTROL(Label, m_LaNoCustomer)
    SOLK_CONTROL(Label, m_LaDiscount)
    SOLK_CONTROL(Label, m_LaCharge)
    SOLK_CONTROL(Label, m_LaRemark)
    SOLK_CONTROL(Label, m_LaTotal)
    SOLK_CONTROL(Label, m_LaQty)
    SOLK_CONTROL(Label, m_LaDisc)
    SOLK_CONTROL(Label, m_LaDealerDisc)
    SOLK_CONTROL(Label, m_LaEmpty)
    // The line and footer editors open in the main screen's panels, which the back key closes.
    Q_PROPERTY(Panel* mPnlInvEditDetail MEMBER mPnlInvEditDetail CONSTANT)
    Q_PROPERTY(Panel* mPnlInvEditFooter MEMBER mPnlInvEditFooter CONSTANT)
    Q_PROPERTY(ScrollList* mLoopListView READ mLoopListView CONSTANT)

public:
    InvEntryManager();

    Panel* mPnlInvEditDetail;
    Panel* mPnlInvEditFooter;
    InvoiceEntryViewList* EntryViewList;
    ScrollList* mLoopListView() const { return EntryViewList->mLoopListView; }

    // The cart header as last read, and the line being edited.
    InvHeaderInfo InvHead;
    InvDetailInfo InvDetail;

    // Reads the cart and shows it: number, customer, footer, currency and lines.
    void Init();
    // The footer of InvHead: discount, charge, remark, total and currency.
    void showFooter();
    void showCurrency();
    // Opens the line editor on `line`.
    void ShowItemDetail(const InvDetailInfo& line);
    // The line editor's Save: the line written back to the cart.
    void onInvDetailExitClick();
    // The header editor's Save: the footer texts taken from it, then SaveInvHeader.
    void onInvHeaderExitClick();
    void SaveInvHeader();

    void onbtnSettleClick();
    void onbtnQuitClick();
    Q_INVOKABLE void onbtnFooterClick();
    void onbtnCustomerClick();
    void onbtnAddItemClick();
    void onbtnDelItemClick();
    // A tap on row `index` opens its line in the editor; a tap on its check box flips the mark.
    Q_INVOKABLE void onbtnSelectClick(int index);
    Q_INVOKABLE void OnCheckBoxClicked(int index);

    // The date and the running clock; the clock runs while the cart is shown.
    void showClock();
    void onCartPanelShownChanged();
    // Changes kept to be sent came or went: the rows' pending marks are drawn again.
    void onPendingChanged();

private:
    void setClockRunning(bool running);
    // The footer's discount and charge as shown: {amount, percent}, one of them 0. The texts
    // show amounts rounded, so saving reads these rather than the texts.
    void showFooterChoice(std::pair<double, double> discount, std::pair<double, double> charge);
    std::pair<double, double> m_footerDiscount;
    std::pair<double, double> m_footerCharge;
    Scheduler::Handle m_clock;
};
