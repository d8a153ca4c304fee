/*
 * Shows past invoices as a flat list of headers, opens the lines of one invoice in a second list,
 * and copies, deletes or prints the checked ones. A search or a change of day range goes through
 * HttpGetHistoryMain, which hands the server's answer to the store, and ShowData then rebuilds the
 * row index from the store. Both lists pull their rows from the store by index, so the store must
 * be changed before a redraw. The search command in Consts::HistoryApiName and the range in
 * showdays are kept between requests, and Consts::wkMode records whether the line list is open.
 */
#include "InvoiceHistoryFunctionScript.h"

#include "InvDSMgr.h"
#include "InvoicePrint.h"
#include "InvoiceTexts.h"
#include "core/CartLines.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/SolkMain.h"
#include "i18n/MoneyText.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace {

using InvoiceTexts::flagPicture;
using InvoiceTexts::number;
using InvoiceTexts::text;

InvDSMgr& store() {
    return InvDSMgr::Get();
}

InvoiceHistoryFunctionScript& history() {
    return InvoiceHistoryFunctionScript::Get();
}

// The request name of a search kind and the number of the text that prompts for its input. Both
// point to string literals, so a SearchKind can be returned by value and kept.
struct SearchKind {
    const char* command;
    const char* placeholder;
};

// Date, invoice number, customer name.
SearchKind searchKind(int kind) {
    // Kind 2 and any value outside 0 to 2 end in the customer search. The numbers follow the order
    // of the kinds list in wireControls.
    switch (kind) {
    case 0:
        return {"invhistorydateapp", "00756"};
    case 1:
        return {"invhistoryinvnoapp", "00757"};
    default:
        return {"invhistorycustomerapp", "00758"};
    }
}

// Spaces around the date are allowed, but it must exist in the calendar: " 2024-02-28 " passes,
// "2024-02-30" does not.
bool holdsDate(const QString& typed) {
    return QDate::fromString(typed.trimmed(), u"yyyy-MM-dd"_s).isValid();
}

} // namespace

// --- Header rows -----------------------------------------------------------------------------

void InvHistoryHeaderItem::SetItemData(const InvHeaderInfo& header, int treeIndex) {
    m_TxtNo = header.invno;
    // Names arrive with "/" written as "$2F". The name "A$2FB" with the number "C01" shows as
    // "A/B(C01)".
    m_TxtARName = QString(header.arname).replace(u"$2F"_s, u"/"_s) + u"("_s + header.arno + u")"_s;
    m_TxtDate = header.invdate;
    m_TxtInvAmt = MoneyText::of(header.invamt);
    m_TxCurrency = header.currency;
    CurryImg = flagPicture(header.currency);
    // The history row leaves both texts empty, although the discount itself is copied to its field
    // below.
    m_TxtDiscount.clear();
    m_TxtAddCharge.clear();
    Imgchecked = header.mChecked;
    arno = header.arno;
    address = header.address;
    discount = header.discount;
    remark = header.remark;
    saleman = header.saleman;
    currency = header.currency;
    isCustomer = header.isCustomer;
    customerid = header.customerid;
    TreeItemIndex = treeIndex;
}

// Only what the row displays goes into the map. The customer fields stay out, so an action on a
// row first builds the item again with headerItemAt.
QVariantMap InvHistoryHeaderItem::toRow() const {
    return {{u"m_TxtNo"_s, m_TxtNo},
            {u"m_TxtARName"_s, m_TxtARName},
            {u"m_TxtDate"_s, m_TxtDate},
            {u"m_TxtInvAmt"_s, m_TxtInvAmt},
            {u"m_TxCurrency"_s, m_TxCurrency},
            {u"m_TxtDiscount"_s, m_TxtDiscount},
            {u"m_TxtAddCharge"_s, m_TxtAddCharge},
            {u"CurryImg"_s, CurryImg},
            {u"Imgchecked"_s, Imgchecked},
            {u"TreeItemIndex"_s, TreeItemIndex}};
}

// A negative TreeItemIndex marks an item that was not filled from an invoice, and there is nothing
// to open for it.
void InvHistoryHeaderItem::onbtnSelectClick() const {
    if (TreeItemIndex >= 0)
        history().ShowHistoryInvoiceDetail(m_TxtNo, isCustomer, customerid);
}

void InvHistoryHeaderItem::OnCheckBoxClicked() {
    if (TreeItemIndex < 0)
        return;
    // The mark is held in three places: this item, the store and the row index. The store and the
    // index must get the same value, because the item is a temporary copy and the next redraw
    // reads the store.
    Imgchecked = !Imgchecked;
    store().SetHistoryHeaderCheckBoxByIndex(TreeItemIndex, Imgchecked);
    history().mTreeItemCountMgr.SetItemChecked(TreeItemIndex, Imgchecked);
}

// --- Line rows -------------------------------------------------------------------------------

void InvHistoryDetailItem::SetItemData(const InvDetailInfo& line) {
    // Without an image name the row gets the picture from the program's resources. Otherwise the
    // address names the image provider "cache", with the file under "stock/".
    m_Image = line.image.isEmpty() ? u"qrc:/Images/NoImage.png"_s
                                   : u"image://cache/stock/"_s + line.image;
    m_Partno = line.inno;
    // Three escapes are undone here, so "1$2F2$22 pipe" shows as 1/2" pipe. The unit below has
    // only "$2F" undone.
    m_Partname = QString(line.inname)
                     .replace(u"$2F"_s, u"/"_s)
                     .replace(u"$3A"_s, u":"_s)
                     .replace(u"$22"_s, u"\""_s);
    m_Qty = number(line.qty);
    m_Unit = QString(line.unit).replace(u"$2F"_s, u"/"_s);
    m_Unitprice = MoneyText::of(line.price);
    m_Discount = number(line.discount);
    m_DealerDisc = number(line.dealerdisc);
    m_Amount = MoneyText::of(line.amount);
    mId = line.mId;
}

QVariantMap InvHistoryDetailItem::toRow() const {
    return {{u"m_Image"_s, m_Image},       {u"m_Partno"_s, m_Partno},
            {u"m_Partname"_s, m_Partname}, {u"m_Qty"_s, m_Qty},
            {u"m_Unit"_s, m_Unit},         {u"m_Unitprice"_s, m_Unitprice},
            {u"m_Discount"_s, m_Discount}, {u"m_DealerDisc"_s, m_DealerDisc},
            {u"m_Amount"_s, m_Amount},     {u"mId"_s, mId}};
}

// --- The line list ---------------------------------------------------------------------------

InvHistoryDetailScroll::InvHistoryDetailScroll() {
    mLoopListView->setRowProvider([this](int row) { return rowAt(row); });
    mLoopListView->setDesignProvider([](int) { return u"InvoiceHistoryDetailCol"_s; });
}

// An index outside the loaded lines gives an empty map, which keeps the access to HistoryDetailRec
// within its range.
QVariantMap InvHistoryDetailScroll::rowAt(int row) const {
    if (row < 0 || row >= store().TotalHistoryItemCount())
        return {};
    InvHistoryDetailItem item;
    item.SetItemData(store().HistoryDetailRec[row]);
    return item.toRow();
}

void InvHistoryDetailScroll::ShowData() {
    const int total = store().TotalHistoryItemCount();
    // The first call after clearView resets the list to the new total. Later calls only adjust the
    // count and redraw the rows.
    if (!isListViewInited) {
        isListViewInited = true;
        mLoopListView->reset(total);
        return;
    }
    mLoopListView->setCount(total);
    mLoopListView->refresh();
}

// Dropping the flag makes the next ShowData start the list afresh, as needed when another
// invoice's lines are about to be loaded.
void InvHistoryDetailScroll::clearView() {
    isListViewInited = false;
    mLoopListView->reset(0);
}

// --- The screen ------------------------------------------------------------------------------

InvoiceHistoryFunctionScript::InvoiceHistoryFunctionScript() {
    mLoopListView->setRowProvider([this](int row) { return rowAt(row); });
    mLoopListView->setDesignProvider([](int) { return u"InvoiceHistoryHeaderCol"_s; });
    connect(mLoopListView, &ScrollList::rowActivated, this,
            &InvoiceHistoryFunctionScript::onRowActivated);
    auto* kinds = new ToggleGroup(this);
    for (Toggle* toggle : {TgDate, TgInvNo, TgCustomer})
        kinds->add(toggle);
    auto* ranges = new ToggleGroup(this);
    for (Toggle* toggle : {Tog3days, Tog7days, Tog30days, Tog60days, TogAlldays})
        ranges->add(toggle);
    // The toggles are set before wireControls connects them, so these two calls start no request
    // and do not flip isfirsttime.
    TgDate->setOn(true);
    Tog3days->setOn(true);
    SearchText->setPlaceholder(text(searchKind(0).placeholder));
    PlaceHolder->setText(SearchText->placeholder());
    Consts::HistoryApiName = u"invhistorydateapp"_s;
    wireControls();
    applyTexts();
}

void InvoiceHistoryFunctionScript::wireControls() {
    BtnCopy->addAction([this] { onbtnCopyClick(); });
    BtnDelete->addAction([this] { onbtnDeleteClick(); });
    BtnQuit->addAction([this] { onbtnQuitClick(); });
    BtnPrint->addAction([this] { onBtnPrintClick(); });
    BtnSearch->addAction([this] { onbtnHistorySearchNameClick(); });
    connect(TogAllSelect, &Toggle::toggled, this,
            &InvoiceHistoryFunctionScript::ToggleValueChanged);
    // A switch between two toggles of a group notifies twice: the one switched off, then the
    // one switched on.
    const QList<Toggle*> kinds = {TgDate, TgInvNo, TgCustomer};
    for (int kind = 0; kind < kinds.size(); ++kind)
        connect(kinds[kind], &Toggle::onChanged, this, [this, kind] { onChangeSelected(kind); });
    // Each value here must have a case in dayToggle, since its result is connected without a null
    // check. 0 stands for all days.
    for (int days : {3, 7, 30, 60, 0})
        connect(dayToggle(days), &Toggle::onChanged, this,
                [this, days] { onTriggerDateChange(days); });
    SearchText->setPlaceholder(text(searchKind(0).placeholder));
    connect(SearchText, &InputField::returned, this,
            &InvoiceHistoryFunctionScript::onbtnHistorySearchNameClick);
}

void InvoiceHistoryFunctionScript::applyTexts() {
    changetext& texts = changetext::Get();
    texts.registerLabel(TxtInvoice, u"00317"_s);
    texts.registerLabel(TxtDetailTitle, u"00750"_s);
    texts.registerButton(BtnQuit, u"00556"_s);
    texts.registerButton(BtnDelete, u"00550"_s);
    texts.registerButton(BtnPrint, u"00552"_s);
    texts.registerButton(BtnCopy, u"00749"_s);
    texts.registerButton(BtnSearch, u"00748"_s);
    texts.registerLabel(LaQty, u"00534"_s);
    texts.registerLabel(LaDisc, u"00537"_s);
    texts.registerLabel(LaDealerDisc, u"00536"_s);
    texts.registerLabel(LaCheck, u"00567"_s);
    // Toggle captions and the search prompt are not registered with changetext, so this function
    // sets them again from the current texts. It works out the kind from the toggles, which keeps
    // the prompt right for the chosen search after a language change.
    auto captions = [this] {
        TogAllSelect->setCaption(text("00555"));
        TgDate->setCaption(text("00740"));
        TgInvNo->setCaption(text("00741"));
        TgCustomer->setCaption(text("00742"));
        Tog3days->setCaption(text("00743"));
        Tog7days->setCaption(text("00744"));
        Tog30days->setCaption(text("00745"));
        Tog60days->setCaption(text("00746"));
        TogAlldays->setCaption(text("00747"));
        const int kind = TgInvNo->isOn() ? 1 : TgCustomer->isOn() ? 2 : 0;
        SearchText->setPlaceholder(text(searchKind(kind).placeholder));
        PlaceHolder->setText(SearchText->placeholder());
    };
    captions();
    // The toggles follow the language with the title.
    connect(TxtInvoice, &Label::textChanged, this, captions);
}

Toggle* InvoiceHistoryFunctionScript::dayToggle(int days) const {
    switch (days) {
    case 0:
        return TogAlldays;
    case 3:
        return Tog3days;
    case 7:
        return Tog7days;
    case 30:
        return Tog30days;
    case 60:
        return Tog60days;
    default:
        return nullptr;
    }
}

// Puts the range back to 3 days and empties the search text, but leaves the search kind as it was.
// While m_resetting is set, onTriggerDateChange ignores the switch to Tog3days; otherwise it would
// send a request of its own before the one in openHistory.
void InvoiceHistoryFunctionScript::Init() {
    m_resetting = true;
    TogAllSelect->setOn(false);
    showdays = 3;
    Tog3days->setOn(true);
    SearchText->setText({});
    m_resetting = false;
    DetailPnl->show();
}

void InvoiceHistoryFunctionScript::openHistory() {
    Init();
    PnlHistoryDetailScroll->hide();
    HttpGetHistoryMain(Consts::HistoryApiName, showdays);
}

void InvoiceHistoryFunctionScript::ShowData() {
    // History invoices have no line rows.
    mTreeItemCountMgr.Clear();
    // Each invoice is added with 0 lines and collapsed, so it takes exactly one row: 5 invoices
    // give a total of 5, and a row number equals the invoice's index in the store.
    for (const TreeViewItemData& node : store().mItemDataList)
        mTreeItemCountMgr.AddTreeItem(0, false, node.InvHeaderRec.mChecked);
    const int total = mTreeItemCountMgr.GetTotalItemAndChildCount();
    if (!isListViewInited) {
        isListViewInited = true;
        mLoopListView->reset(total);
        return;
    }
    mLoopListView->setCount(total);
    mLoopListView->refresh();
}

void InvoiceHistoryFunctionScript::clearView() {
    mTreeItemCountMgr.Clear();
    isListViewInited = false;
    mLoopListView->reset(0);
}

// Returns an unfilled item when the row is not a header or the store has no node at that index.
// Callers tell this by the negative TreeItemIndex.
InvHistoryHeaderItem InvoiceHistoryFunctionScript::headerItemAt(int row) {
    InvHistoryHeaderItem item;
    const auto info = mTreeItemCountMgr.QueryTreeItemInfo(row);
    if (!info.isHeader())
        return item;
    if (const TreeViewItemData* node = store().GetItemDataByIndex(info.treeIndex))
        item.SetItemData(node->InvHeaderRec, info.treeIndex);
    return item;
}

QVariantMap InvoiceHistoryFunctionScript::rowAt(int row) {
    const InvHistoryHeaderItem item = headerItemAt(row);
    return item.TreeItemIndex < 0 ? QVariantMap() : item.toRow();
}

void InvoiceHistoryFunctionScript::onRowActivated(int row, const QString& action) {
    InvHistoryHeaderItem item = headerItemAt(row);
    if (action == u"check"_s) {
        item.OnCheckBoxClicked();
        // The item changed above is a local copy, so the list has to be told to fetch the row
        // again.
        mLoopListView->refreshRow(row);
    } else {
        item.onbtnSelectClick();
    }
}

// Returns true only when the request succeeded, its answer was not blank and the store accepted
// it. ShowData runs in every case, because clearView has already emptied the list.
bool InvoiceHistoryFunctionScript::HttpGetHistoryMain(const QString& command, int days) {
    clearView();
    const FinishedRequest request =
        RequestFrame::Get().request(Routine::InvoiceHistoryFunctionScript, command,
                                    {{u"sale"_s, Consts::CurrentSaleNo},
                                     {u"days"_s, QString::number(days)},
                                     {u"text"_s, SearchText->text().trimmed()}});
    // The text has been copied into the request by now. Clearing it earlier would send an empty
    // search.
    SearchText->setText({});
    bool loaded = false;
    if (MessageDlgs::NoAnyError(request) && !request.answer.trimmed().isEmpty())
        loaded = store().HistoryRefreshDataSource(request.answer);
    ShowData();
    return loaded;
}

void InvoiceHistoryFunctionScript::ShowHistoryInvoiceDetail(const QString& InvNo, int isCustomer,
                                                            const QString& Custid) {
    // This mode makes the next onbtnQuitClick close the line list instead of leaving the screen.
    Consts::wkMode = WorkStatus::Wk_InvHistoryDetailScroll;
    InvoiceNum = InvNo;
    TxtDetailTitle->setText(text("00750") + u" "_s + InvNo);
    PnlHistoryDetailScroll->show();
    InvHistoryDetailScroll& lines = InvHistoryDetailScroll::Get();
    // The old lines are removed before the store is asked for the new ones, so the previous
    // invoice's lines do not stand under the new title.
    lines.clearView();
    store().HttpInvoiceDetail(InvNo, isCustomer, Custid, true);
    lines.ShowData();
}

// --- Searching -------------------------------------------------------------------------------

void InvoiceHistoryFunctionScript::onChangeSelected(int kind) {
    // Lets through one of the two notifications of a switch. With the flag true beforehand, the
    // toggle going off turns it false and returns; the toggle going on turns it true again and
    // loads with its own kind. A single notification outside such a pair would shift this order.
    isfirsttime = !isfirsttime;
    if (!isfirsttime)
        return;
    const SearchKind chosen = searchKind(kind);
    SearchText->setPlaceholder(text(chosen.placeholder));
    PlaceHolder->setText(SearchText->placeholder());
    Consts::HistoryApiName = QString::fromLatin1(chosen.command);
    HttpGetHistoryMain(Consts::HistoryApiName, showdays);
}

void InvoiceHistoryFunctionScript::onTriggerDateChange(int days) {
    if (m_resetting)
        return;
    Toggle* toggle = dayToggle(days);
    // Of the two notifications of a switch, the one from the toggle going off stops here. Going
    // from 3 to 7 days thus sends one request, with days 7.
    if (!toggle || !toggle->isOn())
        return;
    showdays = days;
    HttpGetHistoryMain(Consts::HistoryApiName, showdays);
}

// Sets the command again from the toggles and searches with the typed text. A valid date is looked
// up over all days: if TogAlldays was off, switching it on already sends the request through
// onTriggerDateChange, so a second one is skipped. If it was on, nothing switches and the request
// below is sent. Text that is not a date keeps the current range.
void InvoiceHistoryFunctionScript::onbtnHistorySearchNameClick() {
    if (TgCustomer->isOn()) {
        Consts::HistoryApiName = u"invhistorycustomerapp"_s;
    } else if (TgDate->isOn()) {
        bool loaded = false;
        Consts::HistoryApiName = u"invhistorydateapp"_s;
        if (holdsDate(SearchText->text())) {
            const bool wasOn = TogAlldays->isOn();
            // Set before the toggle, so that the request below also covers all days when
            // TogAlldays was already on.
            showdays = 0;
            // Switching it on loads the history through the day range.
            TogAlldays->setOn(true);
            loaded = !wasOn;
        }
        if (loaded) {
            SearchText->setText({});
            return;
        }
    } else if (TgInvNo->isOn()) {
        Consts::HistoryApiName = u"invhistoryinvnoapp"_s;
    }
    HttpGetHistoryMain(Consts::HistoryApiName, showdays);
    SearchText->setText({});
}

// --- Actions ---------------------------------------------------------------------------------

void InvoiceHistoryFunctionScript::clearMarks() {
    TogAllSelect->setOn(false);
    // Rows can be checked one by one while TogAllSelect is off. Switching it off then changes
    // nothing, so the store's marks are cleared here directly.
    store().setTogglecheck(false);
    ShowData();
}

void InvoiceHistoryFunctionScript::ToggleValueChanged(bool isOn) {
    store().setTogglecheck(isOn);
    ShowData();
}

void InvoiceHistoryFunctionScript::onbtnCopyClick() {
    MessageDlgs::instance().showMessageDlgYesNo(text("00044"), [this] {
        // Read before copying, because SaleInvoiceNo holds the last copy's number afterwards. With
        // "A7" before and "A9" after, several copies are reported as "A7...A9"; a single copy is
        // reported by its own number.
        const QString first = Consts::bill_no.SaleInvoiceNo;
        const int count = store().CopyCheckedInvoice();
        const QString last = Consts::bill_no.SaleInvoiceNo;
        if (count == 1)
            MessageDlgs::instance().showMessageDlg(text("00043") + u" : "_s + last, 3);
        else if (count > 1)
            MessageDlgs::instance().showMessageDlg(
                text("00043") + u" : "_s + first + u"..."_s + last, 3);
        // The next cart takes the number after the last copy.
        SolkMain::Get().AddInvoiceNo();
        clearMarks();
    });
}

void InvoiceHistoryFunctionScript::onbtnDeleteClick() {
    // The permission is checked before the question is asked, so a user without it sees only the
    // refusal.
    if (!Consts::FuncAllow.delInv) {
        MessageDlgs::instance().showMessageDlg(text("00163"), 2);
        return;
    }
    MessageDlgs::instance().showMessageDlgYesNo(text("00063"), [this] {
        store().DeleteCheckedInvoice(InvoiceViewState::Deleted, true);
        // The store is set up again with the current search command before ShowData, which builds
        // its rows from what the store holds.
        store().HistoryInit(Consts::HistoryApiName);
        ShowData();
    });
}

void InvoiceHistoryFunctionScript::onBtnPrintClick() {
    InvoicePrint::HTTPPrintInvoice(u"1"_s);
    clearMarks();
}

void InvoiceHistoryFunctionScript::onbtnQuitClick() {
    // Quitting works in two steps: with the line list open, only that list closes and the invoice
    // list stays. The next call leaves the screen and brings back the stock panel.
    if (Consts::wkMode == WorkStatus::Wk_InvHistoryDetailScroll) {
        PnlHistoryDetailScroll->hide();
        Consts::wkMode = WorkStatus::Wk_idle;
        return;
    }
    Consts::wkMode = WorkStatus::Wk_idle;
    store().InvoicePanel->hide();
    SolkMain& main = SolkMain::Get();
    main.panelHistoryInvoice->hide();
    main.panelStock->show();
}

// Tidies up once the history panel is hidden, by whatever route. The line list would otherwise
// still be open on the next visit. The mode is reset only if it is the line list's own, so a mode
// set by another screen is kept.
void InvoiceHistoryFunctionScript::onHistoryPanelShownChanged() {
    if (SolkMain::Get().panelHistoryInvoice->shown())
        return;
    PnlHistoryDetailScroll->hide();
    if (Consts::wkMode == WorkStatus::Wk_InvHistoryDetailScroll)
        Consts::wkMode = WorkStatus::Wk_idle;
}
