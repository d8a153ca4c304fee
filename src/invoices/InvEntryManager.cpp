/*
 * Drives the cart screen. Init asks InvDSMgr to read the cart, copies the header into InvHead and
 * fills the labels, while the scroll list pulls each row from the store by index, so no second
 * copy of the lines is kept here. Edits go the other way: an editor panel opens on a copy, its
 * Save checks the input and hands the record to SolkMain, and Init then reads the cart back.
 * Consts::wkMode tells the rest of the program which step is in progress, with
 * Consts::TempWorkMode holding the mode to return to after a line edit. Settling counts the cart
 * first and leaves the screen only when that succeeds or the cart is empty.
 */
#include "InvEntryManager.h"

#include "InvDSMgr.h"
#include "InvModifyDetailPanel.h"
#include "InvModifyHeaderPanel.h"
#include "catalogue/INDSMgr.h"
#include "core/AppConfig.h"
#include "core/CartLines.h"
#include "core/Consts.h"
#include "core/LanguageTexts.h"
#include "core/MessageDlgs.h"
#include "core/OfflineCopy.h"
#include "core/SolkMain.h"
#include "i18n/MoneyText.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

using CartLines::numberText;

// "$2F", "$3A" (and for names "$22") as the characters they stand for.
QString shownNumber(QString text) {
    // `text` is taken by value, so these in-place replacements never touch the caller's record:
    // "A$2F5" comes back as "A/5".
    return text.replace(u"$2F"_s, u"/"_s).replace(u"$3A"_s, u":"_s);
}
// Names may also hold an escaped quote, so `3$2F4$22 pipe` reads `3/4" pipe`.
QString shownName(const QString& text) {
    return shownNumber(text).replace(u"$22"_s, u"\""_s);
}

// The footer's choice between an amount and a percentage: the amount when it is above 0.
std::pair<double, double> amountOrPercent(double amount, double percent) {
    // An amount above 0 wins even when a percentage is set too: 20 and 5 give {20, 0}, while 0 and
    // 5 give {0, 5}. Both unset give {0, 0}, which choiceText then treats as a percentage.
    return amount > 0 ? std::pair{amount, 0.0} : std::pair{0.0, percent};
}

// An amount as money, a percentage followed by "%".
QString choiceText(std::pair<double, double> choice) {
    return choice.first > 0 ? MoneyText::of(choice.first) : numberText(choice.second) + u'%';
}

// The name is percent-encoded so that a space, "/" or "?" in it stays part of one path segment: "a
// b.png" becomes "a%20b.png".
QString picturePath(const QString& name) {
    if (name.isEmpty())
        return u"qrc:/Images/NoImage.png"_s;
    return u"image://cache/stock/"_s + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

} // namespace

// A null line gives an empty map, which onbtnSelectClick relies on to detect a row that no longer
// exists. `mItemDataIndex` is the position in the list, whereas `m_index` is the line's item
// number; the two can differ once lines have been deleted. The pending text is looked up by the
// item number's key on each call, so a refresh is enough to update it.
QVariantMap InvEntryDetailItem::SetItemData(const InvDetailInfo* line, int index) {
    if (!line)
        return {};
    // QString::replace edits in place, and the line is const, so the unit is unescaped on a copy.
    QString unit = line->unit;
    return {
        {u"mItemDataIndex"_s, index},
        {u"m_index"_s, line->itemno},
        {u"m_Invno"_s, line->invno},
        {u"m_ImageStr"_s, line->image},
        {u"m_Image"_s, picturePath(line->image)},
        {u"m_Partno"_s, shownNumber(line->inno)},
        {u"m_Partname"_s, shownName(line->inname)},
        {u"m_Unit"_s, unit.replace(u"$2F"_s, u"/"_s)},
        {u"m_Qty"_s, numberText(line->qty)},
        {u"m_Unitprice"_s, MoneyText::of(line->price)},
        {u"m_Discount"_s, numberText(line->discount)},
        {u"m_DealerDisc"_s, numberText(line->dealerdisc)},
        {u"m_Amount"_s, MoneyText::of(line->amount)},
        {u"checked"_s, line->mChecked},
        {u"m_Pending"_s, OfflineCopy::Get().linePending(CartLines::itemKey(line->itemno))
                             ? LanguageTexts::byId("00922")
                             : QString()},
    };
}

InvoiceEntryViewList::InvoiceEntryViewList(QObject* parent)
    : QObject(parent), mLoopListView(new ScrollList(this)) {
    mLoopListView->setObjectName(u"InvoiceEntryViewList"_s);
    mLoopListView->setDesignProvider([](int) { return u"InvoiceEntryDetailCol"_s; });
    // The line is looked up again for every row request, so the list must be refreshed after the
    // store's lines change. An index past the end yields a null line and so an empty row.
    mLoopListView->setRowProvider([](int index) {
        return InvEntryDetailItem::SetItemData(InvDSMgr::Get().GetEntryDataByIndex(index), index);
    });
}

// The first call, or the first after clearView, builds the list with reset. Later calls set the
// count and then refresh, because rows can change while the count stays the same.
void InvoiceEntryViewList::ShowData() {
    const int count = InvDSMgr::Get().TotalEntryItemCount();
    if (!isListViewInited) {
        isListViewInited = true;
        mLoopListView->reset(count);
        return;
    }
    mLoopListView->setCount(count);
    mLoopListView->refresh();
}

// Clearing the flag sends the next ShowData through reset again.
void InvoiceEntryViewList::clearView() {
    mLoopListView->reset(0);
    isListViewInited = false;
}

InvEntryManager::InvEntryManager()
    : mPnlInvEditDetail(SolkMain::Get().m_PnlInvEditDetail),
      mPnlInvEditFooter(SolkMain::Get().m_PnlInvEditFooter),
      EntryViewList(new InvoiceEntryViewList(this)) {
    // A button needs an entry here for its action and another in `captions` for its text.
    const QList<std::pair<Button*, void (InvEntryManager::*)()>> actions = {
        {mbtnSettle, &InvEntryManager::onbtnSettleClick},
        {mbtnQuit, &InvEntryManager::onbtnQuitClick},
        {mbtnEditFooter, &InvEntryManager::onbtnFooterClick},
        {mbtnEditCustomer, &InvEntryManager::onbtnCustomerClick},
        {mbtnAddItem, &InvEntryManager::onbtnAddItemClick},
        {mbtnDelItem, &InvEntryManager::onbtnDelItemClick},
    };
    // The handler is copied into the closure; the list it comes from is local and is gone when a
    // button is clicked.
    for (const auto& [button, handler] : actions)
        button->addAction([this, handler = handler] { (this->*handler)(); });

    auto& texts = changetext::Get();
    const QList<std::pair<Button*, const char*>> captions = {
        {mbtnSettle, "00514"},       {mbtnQuit, "00515"},    {mbtnEditFooter, "00516"},
        {mbtnEditCustomer, "00517"}, {mbtnAddItem, "00518"}, {mbtnDelItem, "00519"},
    };
    for (const auto& [button, id] : captions)
        texts.registerButton(button, QString::fromLatin1(id));
    const QList<std::pair<Label*, const char*>> labels = {
        {m_TxtTitle, "00513"},     {m_LaInvNum, "00532"},     {m_LaCustomer, "00538"},
        {m_LaNoCustomer, "00523"}, {m_LaDiscount, "00520"},   {m_LaCharge, "00521"},
        {m_LaRemark, "00510"},     {m_LaTotal, "00522"},      {m_LaQty, "00534"},
        {m_LaDisc, "00537"},       {m_LaDealerDisc, "00536"}, {m_LaEmpty, "00531"},
    };
    for (const auto& [label, id] : labels)
        texts.registerLabel(label, QString::fromLatin1(id));

    // However the line editor closes (the back key too), its work mode ends with it.
    connect(mPnlInvEditDetail, &Panel::shownChanged, this, [this] {
        // The mode is restored only while it is still the line editor's. onbtnQuitClick sets
        // Wk_idle before hiding the panel, so this test keeps the older mode from overwriting it.
        if (!mPnlInvEditDetail->shown() && Consts::wkMode == WorkStatus::Wk_InvEntryManager)
            Consts::wkMode = Consts::TempWorkMode;
    });
}

void InvEntryManager::onCartPanelShownChanged() {
    setClockRunning(SolkMain::Get().panelViewInvoice->shown());
}

// Pending marks are worked out when a row is requested, so redrawing is all that is needed. A
// hidden cart is skipped.
void InvEntryManager::onPendingChanged() {
    if (SolkMain::Get().panelViewInvoice->shown())
        EntryViewList->mLoopListView->refresh();
}

// The clock is drawn at once rather than at the next frame. The active() test keeps a repeated
// start from registering a second frame callback.
void InvEntryManager::setClockRunning(bool running) {
    if (!running) {
        m_clock.cancel();
        return;
    }
    showClock();
    if (!m_clock.active())
        m_clock = Scheduler::instance().onFrame([this](double) { showClock(); });
}

void InvEntryManager::showClock() {
    // Date and time come from one reading, so they cannot disagree around midnight.
    const QDateTime now = Scheduler::instance().currentDateTime();
    txtInvDate->setText(showlang::shortDate(now.date()));
    const QTime time = now.time();
    txtInvTime->setText(u"%1:%2:%3"_s.arg(time.hour()).arg(time.minute()).arg(time.second()));
}

// The read must come first, since InvHead is copied from the header it fills. When the read fails
// the store keeps its earlier data, and the screen shows that again.
void InvEntryManager::Init() {
    InvDSMgr::Get().HTTPReadInputData();
    InvHead = SolkMain::Get().CurHeaderData;
    txtInvNum->setText(Consts::bill_no.SaleInvoiceNo);
    txtCustName->setText(InvHead.arname);
    txtAddress->setText(InvHead.address);
    // Set before showFooter, whose showCurrency looks the currency up by this value; a header
    // without one counts as HKD.
    Consts::CurrentCurrency = InvHead.currency.isEmpty() ? u"HKD"_s : InvHead.currency;
    showFooter();
    showClock();
    EntryViewList->ShowData();
}

void InvEntryManager::showFooter() {
    txtRemark->setText(InvHead.remark);
    showFooterChoice(amountOrPercent(InvHead.discount, InvHead.discpct),
                     amountOrPercent(InvHead.addcharge, InvHead.charpct));
    txtTotalAmount->setText(MoneyText::of(InvHead.invamt));
    showCurrency();
}

void InvEntryManager::showFooterChoice(std::pair<double, double> discount,
                                       std::pair<double, double> charge) {
    // The pairs are kept unrounded for SaveInvHeader. A header with discount 0 and discpct 5 is
    // held as {0, 5} and shown as a percentage.
    m_footerDiscount = discount;
    m_footerCharge = charge;
    txtTotalDisc->setText(choiceText(discount));
    txtTotalAddCharge->setText(choiceText(charge));
}

// An unknown currency shows its bare id, and the picture is cleared so that the previous
// currency's flag does not stay beside it.
void InvEntryManager::showCurrency() {
    const auto currency = TextImporter::GetCurryTextbyId(Consts::CurrentCurrency);
    if (!currency) {
        LaCurreny->setText(Consts::CurrentCurrency);
        CurryImg->setSource(QString());
        return;
    }
    LaCurreny->setText(currency->code);
    CurryImg->showResource(u"Countryimages/"_s + currency->image);
}

// Rebuilds an editable line from the row's shown values. The empty-row return also covers a null
// `shown`, which is dereferenced further down for the price. The amount is left unset here,
// because onInvDetailExitClick calculates it from the edited values.
void InvEntryManager::onbtnSelectClick(int index) {
    const InvDetailInfo* shown = InvDSMgr::Get().GetEntryDataByIndex(index);
    const QVariantMap row = InvEntryDetailItem::SetItemData(shown, index);
    if (row.isEmpty())
        return;
    auto text = [&row](const QString& key) { return row.value(key).toString(); };
    auto number = [&text](const QString& key) { return CartLines::numberOf(text(key)); };
    InvDetailInfo line;
    line.mId = index;
    line.invno = text(u"m_Invno"_s);
    line.itemno = row.value(u"m_index"_s).toInt();
    line.image = text(u"m_ImageStr"_s);
    // The number was unescaped for display, so a stored "A$2F5" arrives as "A/5" and goes into the
    // line as "A..5".
    line.inno = text(u"m_Partno"_s).replace(u'/', u".."_s);
    line.inname = text(u"m_Partname"_s).replace(u'/', u".."_s);
    line.qty = number(u"m_Qty"_s);
    line.unit = text(u"m_Unit"_s);
    // The shown price is rounded to the currency; the line keeps its own.
    line.price = shown->price;
    line.discount = number(u"m_Discount"_s);
    line.dealerdisc = number(u"m_DealerDisc"_s);
    Consts::click_check = MouseClickCheck::ClickReset;
    ShowItemDetail(line);
}

void InvEntryManager::OnCheckBoxClicked(int index) {
    InvDSMgr& store = InvDSMgr::Get();
    const InvDetailInfo* line = store.GetEntryDataByIndex(index);
    if (!line)
        return;
    // Only the mark in the store's list flips; no request is sent until the checked lines are
    // deleted.
    store.SetCheckBoxByIndex(index, !line->mChecked);
    mLoopListView()->refreshRow(index);
}

void InvEntryManager::ShowItemDetail(const InvDetailInfo& line) {
    // The old mode has to be saved before it is replaced, otherwise closing the editor would
    // return to the editor's own mode.
    Consts::TempWorkMode = Consts::wkMode;
    Consts::wkMode = WorkStatus::Wk_InvEntryManager;
    InvDetail = line;
    InvModifyDetailPanel::Get().open(mPnlInvEditDetail, line, numberText(line.qty),
                                     numberText(line.price), numberText(line.discount),
                                     numberText(line.dealerdisc));
}

void InvEntryManager::onInvDetailExitClick() {
    // Unreadable input returns with the editor still open and InvDetail unchanged.
    const auto values = InvModifyDetailPanel::Get().readValues();
    if (!values)
        return;
    InvDetail.qty = values->qty;
    InvDetail.price = values->price;
    InvDetail.discount = values->discount;
    InvDetail.dealerdisc = values->dealerdisc;
    // The amount depends on all four edited values, so it is calculated after they are assigned.
    // Note the argument order: the dealer discount comes before the line discount.
    InvDetail.amount = CartLines::lineAmount(InvDetail.price, InvDetail.qty, InvDetail.dealerdisc,
                                             InvDetail.discount);
    SolkMain::Get().SetDetailData(InvDetail);
    mPnlInvEditDetail->hide();
    Consts::wkMode = Consts::TempWorkMode;
    Init();
}

void InvEntryManager::onbtnFooterClick() {
    InvModifyHeaderPanel& panel = InvModifyHeaderPanel::Get();
    panel.open(mPnlInvEditFooter, InvHead);
    // The fields take the header's numbers in full, not the footer's rounded texts.
    const bool discAmt = InvHead.discount > 0;
    // Follows the same precedence as amountOrPercent: a header with discount 20 and discpct 5
    // opens with 20 in the amount field and 0 in the percentage field.
    panel.mDiscAmt->setText(discAmt ? numberText(InvHead.discount) : u"0"_s);
    panel.mDiscPct->setText(!discAmt && InvHead.discpct > 0 ? numberText(InvHead.discpct) : u"0"_s);
    const bool chargeAmt = InvHead.addcharge > 0;
    panel.mAddCharge->setText(chargeAmt ? numberText(InvHead.addcharge) : u"0"_s);
    panel.mCharPct->setText(!chargeAmt && InvHead.charpct > 0 ? numberText(InvHead.charpct)
                                                              : u"0"_s);
    panel.mRemark->setText(txtRemark->text());
}

void InvEntryManager::onInvHeaderExitClick() {
    InvModifyHeaderPanel& panel = InvModifyHeaderPanel::Get();
    const auto discAmt = InvModifyDetailPanel::numberOf(panel.mDiscAmt->text());
    const auto discPct = InvModifyDetailPanel::numberOf(panel.mDiscPct->text());
    const auto charge = InvModifyDetailPanel::numberOf(panel.mAddCharge->text());
    const auto chargePct = InvModifyDetailPanel::numberOf(panel.mCharPct->text());
    // All four fields must be readable before any label or stored pair changes, so one bad number
    // leaves the footer as it was.
    if (!discAmt || !discPct || !charge || !chargePct) {
        InvModifyDetailPanel::refuseNumber();
        return;
    }
    showFooterChoice(amountOrPercent(*discAmt, *discPct), amountOrPercent(*charge, *chargePct));
    // SaveInvHeader takes the currency from this label, so the current id is put in place of the
    // code showCurrency may have written there.
    LaCurreny->setText(Consts::CurrentCurrency);
    txtRemark->setText(panel.mRemark->text());
    SaveInvHeader();
}

void InvEntryManager::SaveInvHeader() {
    int count = 0;
    double amount = 0;
    // Without the item sum there is no total to save; the editor stays open.
    if (!InvDSMgr::Get().GetCarCountAndAmount(count, amount)) {
        // InvHead has not been touched yet, so this puts the old footer texts and the old discount
        // and charge pairs back.
        showFooter();
        return;
    }
    // This replaces the whole header, so the footer values must be assigned after it.
    InvHead = InvModifyHeaderPanel::Get().mHeader;
    InvHead.currency = LaCurreny->text();
    InvHead.remark = txtRemark->text();
    // Both halves are written, so changing from an amount to a percentage also clears the old
    // amount: {0, 5} sets discount to 0 and discpct to 5.
    std::tie(InvHead.discount, InvHead.discpct) = m_footerDiscount;
    std::tie(InvHead.addcharge, InvHead.charpct) = m_footerCharge;
    // Calculated last, because the total rule is given the header with its new discount and charge
    // along with the cart's item sum.
    InvHead.invamt = CartLines::invoiceTotal(amount, InvHead);
    // The header line carries the remark of the main screen's packed header.
    SolkMain& main = SolkMain::Get();
    main.CurHeaderData.remark = InvHead.remark;
    main.SetHeaderData(InvHead);
    mPnlInvEditFooter->hide();
    Init();
}

// Nothing is deleted until the user answers yes. Init then reads the cart again, so the list is
// right even if the deletions stopped partway.
void InvEntryManager::onbtnDelItemClick() {
    MessageDlgs::instance().showMessageDlgYesNo(TextImporter::GetLangTextbyId("00063"), [this] {
        InvDSMgr::Get().DeleteCheckedInputData();
        Init();
    });
}

void InvEntryManager::onbtnAddItemClick() {
    Consts::wkMode = WorkStatus::Wk_InvEntryAddItem;
    SolkMain::Get().EntryAddItemClick();
}

void InvEntryManager::onbtnCustomerClick() {
    Consts::wkMode = WorkStatus::Wk_InvEntryCustomer;
    SolkMain& main = SolkMain::Get();
    main.panelViewInvoice->hide();
    main.EntryCustomerClick();
}

void InvEntryManager::onbtnSettleClick() {
    // An invoice needs a customer, so without a name the click leads to choosing one and settles
    // nothing.
    if (txtCustName->text().isEmpty()) {
        onbtnCustomerClick();
        return;
    }
    InvDSMgr& store = InvDSMgr::Get();
    int count = 0;
    double amount = 0;
    // A cart that could not be counted or turned into an invoice stays as it is, on screen.
    if (!store.GetCarCountAndAmount(count, amount))
        return;
    // An empty cart makes no invoice and goes straight to leaving the screen.
    if (count > 0) {
        // False also covers an invoice that was made while its cart could not be emptied. The
        // customer and the screen then stay, so the same cart can be settled again.
        if (!store.HTTPSettleCountedCart(amount))
            return;
        // The next cart has no customer yet: neither his name nor his telephone stays.
        AppConfig::setValue(u"CurrentCustomer"_s, QString());
        AppConfig::setValue(u"CurrentTelNo"_s, QString());
        SolkMain::Get().showCartState();
        INDSMgr& catalogue = INDSMgr::Get();
        catalogue.LaTelNo->setText(QString());
        catalogue.updateCarCount(0);
    }
    onbtnQuitClick();
}

void InvEntryManager::onbtnQuitClick() {
    // Set before the panels are hidden, so that the line editor's close handler finds another mode
    // and leaves it alone.
    Consts::wkMode = WorkStatus::Wk_idle;
    SolkMain& main = SolkMain::Get();
    mPnlInvEditDetail->hide();
    mPnlInvEditFooter->hide();
    main.panelStock->show();
    INDSMgr::Get().setCartImageCount();
    main.panelViewInvoice->hide();
}
