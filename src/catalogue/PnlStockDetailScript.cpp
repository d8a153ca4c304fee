/*
 * Shows one stock item with its pictures and turns the chosen quantity into a cart or invoice
 * line. Init fills the texts at once and queues the picture and cart requests, so FnameDict, which
 * the picture navigation relies on, stays empty until that queued step runs. Price and discounts
 * are kept as member values, set by Init and replaced when a line edit is accepted. Consts::wkMode
 * decides where an added line goes; a line edit borrows it and keeps the earlier mode in
 * Consts::TempWorkMode. Orders and pictures must be connected before they are first used.
 */
#include "PnlStockDetailScript.h"

#include "INDSMgr.h"
#include "core/CartLines.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/MoneyText.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
using CartLines::numberText;

// Thumbnails keep a small copy only; the screens show the cached file.
constexpr int ThumbnailSize = 256;
} // namespace

PnlStockDetailScript::PnlStockDetailScript() {
    for (int slot = 0; slot < Slots; ++slot) {
        // The number in the object name is the slot, the same key that FnameDict uses.
        ImgDot[slot] = new Picture(this);
        ImgDot[slot]->setObjectName(u"ImgDot"_s + QString::number(slot));
    }
    const QList<std::pair<Button*, void (PnlStockDetailScript::*)()>> actions = {
        {mBtnLeft, &PnlStockDetailScript::onLeftClick},
        {mBtnRight, &PnlStockDetailScript::onRightClick},
        {mBtnAddQty, &PnlStockDetailScript::onAddClick},
        {mBtnSubQty, &PnlStockDetailScript::onSubClick},
        {mBtnAddtoCar, &PnlStockDetailScript::onAddtoCarClick},
        {mBtnModify, &PnlStockDetailScript::onModifyClick},
        {mBtnEditStock, &PnlStockDetailScript::onBtnEditStockClick},
        {mBtnDeleteStock, &PnlStockDetailScript::onBtnDeleteStockClick},
        {mBtnQuit, &PnlStockDetailScript::onQuitClick},
        {mBtnCar, &PnlStockDetailScript::onCartBtnClick},
    };
    for (const auto& [button, handler] : actions)
        button->addAction([this, handler = handler] { (this->*handler)(); });
    connect(mInputQty, &InputField::returned, this, &PnlStockDetailScript::OnQtyReturn);

    auto& texts = changetext::Get();
    const QList<std::pair<Button*, const char*>> captions = {
        {mBtnAddtoCar, "00524"},    {mBtnModify, "00525"}, {mBtnEditStock, "00526"},
        {mBtnDeleteStock, "00527"}, {mBtnCar, "00539"},    {mBtnQuit, "00515"},
        {mBtnAddQty, "00540"},      {mBtnSubQty, "00541"}, {mBtnLeft, "00542"},
        {mBtnRight, "00543"},
    };
    for (const auto& [button, id] : captions)
        texts.registerButton(button, QString::fromLatin1(id));
    texts.registerLabel(m_LaQty, u"00500"_s);
    texts.registerLabel(m_LaOnHand, u"00528"_s);
    texts.registerLabel(m_LaCartTotal, u"00529"_s);
}

// Once the panel is no longer shown, a line edit still open is ended and the borrowed working mode
// given back. Without this the edit mode would outlive the panel.
void PnlStockDetailScript::onDetailPanelShownChanged() {
    if (SolkMain::Get().m_PnlStockDetail->shown())
        return;
    PnlInvDetail->hide();
    if (Consts::wkMode == WorkStatus::Wk_PnlStockDetailScript)
        Consts::wkMode = Consts::TempWorkMode;
}

// qFatal ends the program with a message naming the setup step, instead of letting a null pointer
// be dereferenced.
StockOrders& PnlStockDetailScript::orders() const {
    if (!m_orders)
        qFatal("PnlStockDetailScript: no orders connected (AppStart::startControllers)");
    return *m_orders;
}

StockPictures& PnlStockDetailScript::pictures() const {
    if (!m_pictures)
        qFatal("PnlStockDetailScript: no pictures connected (AppStart::startControllers)");
    return *m_pictures;
}

QList<QObject*> PnlStockDetailScript::thumbnails() const {
    QList<QObject*> pictures;
    for (Picture* picture : ImgDot)
        pictures.append(picture);
    return pictures;
}

// Slot 0 uses the image name itself, and later slots put their number before the last ".JPG";
// slashes become underscores. "AB/12.JPG" gives "AB_12.JPG" for slot 0 and "AB_12-2.JPG" for slot
// 2. The suffix match is case-sensitive: without it, slots above 0 get an empty name, which ends
// the probing.
QString PnlStockDetailScript::slotPictureName(const QString& image, int slot) {
    QString name = image;
    if (slot > 0) {
        const qsizetype suffix = name.lastIndexOf(u".JPG"_s);
        if (suffix < 0)
            return {};
        name.insert(suffix, u'-' + QString::number(slot));
    }
    return name.replace(u'/', u'_');
}

// Empty or non-numeric text, infinity and NaN all give nullopt, which the callers answer with
// refuseNumber. Negative numbers are accepted.
std::optional<double> PnlStockDetailScript::singleOf(const QString& text) {
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return Common::AsWritten(value);
}

// True means the action must stop: the permission is lacking and the user has already been told.
bool PnlStockDetailScript::refused(bool permission) {
    if (permission)
        return false;
    MessageDlgs& dialogs = MessageDlgs::instance();
    dialogs.putObjToMsgTxt(TextImporter::GetLangTextbyId("00163"), Qt::AlignCenter);
    dialogs.showMsgDlg(2);
    return true;
}

void PnlStockDetailScript::Init(const ProductInfo& item) {
    // Cleared first, so that the showPictures call below gives the placeholder and blank
    // thumbnails rather than the previous item's pictures.
    TextureObjDict.clear();
    FnameDict.clear();
    StockData = item;
    mImage = item.image;
    PnlInvDetail->hide();
    // A line edit left open for the previous item still holds the working mode, so it is given
    // back here.
    if (Consts::wkMode == WorkStatus::Wk_PnlStockDetailScript)
        Consts::wkMode = Consts::TempWorkMode;
    showPictures();

    mStockNo->setText(item.partno);
    mStockName->setText(item.partname);
    mDesc1->setText(item.desc1);
    mDesc2->setText(item.desc2);
    mTxQty->setText(numberText(item.onhandqty));
    mBand->setText(item.band);
    mColor->setText(item.colour);
    mPacking->setText(item.packing);
    mTxUnit->setText(item.unit);
    mTxUnitPrice->setText(MoneyText::of(item.price));
    mInputQty->setText(u"1"_s);
    // Kept as numbers because the label holds formatted money text, which is not meant to be
    // calculated with.
    mUnitPriceVal = item.price;
    mDiscountVal = item.discpercent;
    mDealerDiscVal = item.dealerdisc;

    // The pictures and the cart are asked for once the tap that opened the panel is over: a
    // request waits in an event loop, which must not run inside a list row's handler.
    setLoading(true);
    const int opening = ++m_opening;
    QMetaObject::invokeMethod(
        this,
        [this, opening] {
            // A newer opening has replaced this one. If items A and B are opened in quick
            // succession, they take numbers 1 and 2; A's call then finds 1 against 2 and leaves
            // the loading to B's call.
            if (opening != m_opening)
                return;
            // Probing fills FnameDict, which showPictures then reads, so the order matters.
            probePictures();
            showPictures();
            showCartState();
            setLoading(false);
        },
        Qt::QueuedConnection);
}

// The button state is set on every call, but the signal is sent only on a real change, so opening
// a second item while the first is loading does not repeat it.
void PnlStockDetailScript::setLoading(bool loading) {
    mBtnAddtoCar->setEnabled(!loading);
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void PnlStockDetailScript::showPictures() {
    if (FnameDict.contains(0))
        mStockImage->showCached(u"stock/"_s, FnameDict.value(0));
    else
        mStockImage->showResource(u"Images/NoImage.png"_s);
    for (int slot = 0; slot < Slots; ++slot) {
        if (FnameDict.contains(slot))
            ImgDot[slot]->showCached(u"stock/"_s, FnameDict.value(slot));
        else
            ImgDot[slot]->setSource(QString());
    }
    // Because the number is set here first, btnDotImgClick(0) sees no change and sends no signal.
    // The emit below covers that, also when slot 0 was already current.
    currentImageNo = 0;
    btnDotImgClick(0);
    emit currentImageNoChanged();
}

// Fetches the pictures one by one, from the main one onwards. An item without an image name
// returns before the store is asked for.
void PnlStockDetailScript::probePictures() {
    if (mImage.isEmpty())
        return;
    StockPictures& store = pictures();
    // The pictures are slots 0, 1, 2, ... without gaps: the first one missing ends them.
    for (int slot = 0; slot < Slots; ++slot) {
        const QString name = slotPictureName(mImage, slot);
        if (name.isEmpty())
            break;
        const QImage picture = store.picture(name);
        if (picture.isNull())
            break;
        TextureObjDict.insert(slot, picture.scaled(ThumbnailSize, ThumbnailSize,
                                                   Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // Entered only after the picture was obtained, so a slot in FnameDict means that a picture
        // was found for it.
        FnameDict.insert(slot, name);
    }
}

// Shows the cart's amount and line count on the detail panel; the count badge is hidden for an
// empty cart.
void PnlStockDetailScript::showCartState() {
    int count = 0;
    double amount = 0;
    orders().cartCountAndAmount(count, amount);
    mSaleAmount->setText(MoneyText::of(amount));
    mImgCar->setText(QString::number(count));
    mImgCar->setShown(count > 0);
}

// Steps by one from whatever is typed, so 2.5 becomes 3.5; unreadable text is refused and left in
// place.
void PnlStockDetailScript::onAddClick() {
    const auto qty = singleOf(mInputQty->text());
    if (!qty) {
        orders().refuseNumber();
        return;
    }
    mInputQty->setText(numberText(*qty + 1));
}

void PnlStockDetailScript::onSubClick() {
    const auto qty = singleOf(mInputQty->text());
    if (!qty) {
        orders().refuseNumber();
        return;
    }
    // At zero or below, the quantity stays as it is.
    if (*qty > 0)
        mInputQty->setText(numberText(*qty - 1));
}

// Builds the line from the shown texts and the stored price values, then hands it over according
// to the working mode. A quantity that can't be read stops it before the panel is hidden.
void PnlStockDetailScript::onAddtoCarClick() {
    const auto qty = singleOf(mInputQty->text());
    if (!qty) {
        orders().refuseNumber();
        return;
    }
    InvDetailInfo line;
    line.inno = mStockNo->text();
    line.inname = mStockName->text();
    // These numbers suit a cart line; the invoice case below replaces both.
    line.itemno = Consts::last_itemno;
    line.invno = Consts::bill_no.SaleInvoiceNo;
    line.qty = *qty;
    line.price = mUnitPriceVal;
    line.discount = mDiscountVal;
    line.dealerdisc = mDealerDiscVal;
    // Uses the price, quantity and discounts already put into the line, so it has to come after
    // them.
    line.amount = CartLines::lineAmount(line.price, line.qty, line.dealerdisc, line.discount);
    line.unit = mTxUnit->text();
    line.image = mImage;
    line.saleman = Consts::CurrentSaleNo;

    SolkMain& main = SolkMain::Get();
    main.m_PnlStockDetail->hide();
    switch (Consts::wkMode) {
    case WorkStatus::Wk_InvEntryAddItem:
        main.SetDetailData(line);
        main.onbtnCartClick();
        break;
    case WorkStatus::Wk_InvInvoiceAddItem: {
        StockOrders& invoices = orders();
        line.invno = Consts::CurModifyBillno;
        int count = 0;
        double amount = 0;
        // Without the invoice's count the line would take a number already in use.
        if (invoices.invoiceCountAndAmount(count, amount, line.invno)) {
            // Lines are numbered from 1: an invoice with 3 lines gets the new one as number 4.
            line.itemno = count + 1;
            invoices.addInvoiceLine(line);
        }
        // Back to the list the invoice was picked from, deleted invoices included.
        main.reopenInvoiceList();
        break;
    }
    // In the other modes the line goes to the cart and the cart count is refreshed, without
    // opening the cart.
    default:
        main.SetDetailData(line);
        INDSMgr::Get().setCartImageCount();
        break;
    }
}

void PnlStockDetailScript::onQuitClick() {
    SolkMain& main = SolkMain::Get();
    main.m_PnlStockDetail->hide();
    // Adding items to the cart, closing the detail goes back to the cart it came from.
    if (Consts::wkMode == WorkStatus::Wk_InvEntryAddItem)
        main.onbtnCartClick();
}

void PnlStockDetailScript::onModifyClick() {
    if (refused(Consts::FuncAllow.modStock))
        return;
    // The mode is saved only when no edit is open yet. A second tap would otherwise store the edit
    // mode itself in TempWorkMode, and the earlier mode would be lost.
    if (Consts::wkMode != WorkStatus::Wk_PnlStockDetailScript) {
        Consts::TempWorkMode = Consts::wkMode;
        Consts::wkMode = WorkStatus::Wk_PnlStockDetailScript;
    }
    InvDetailInfo line;
    line.inno = mStockNo->text();
    line.inname = mStockName->text();
    // The editor gets plain numbers, not money text, because onInvDetailExitClick parses them
    // again with singleOf.
    orders().editLine(PnlInvDetail, line,
                      {mInputQty->text(), numberText(mUnitPriceVal), numberText(mDiscountVal),
                       numberText(mDealerDiscVal)});
}

// Takes over the edited values all together or not at all: the four texts are parsed before
// anything is assigned, so one bad number leaves the item unchanged and the editor open.
void PnlStockDetailScript::onInvDetailExitClick() {
    const StockOrders::LineTexts edited = orders().editedLine();
    const QString qty = edited.qty;
    const auto discount = singleOf(edited.discount);
    const auto dealerdisc = singleOf(edited.dealerdisc);
    const auto price = singleOf(edited.price);
    if (!singleOf(qty) || !discount || !dealerdisc || !price) {
        orders().refuseNumber();
        return;
    }
    // The quantity goes back as typed, and is parsed again when the line is added.
    mInputQty->setText(qty);
    mDiscountVal = *discount;
    mDealerDiscVal = *dealerdisc;
    mUnitPriceVal = *price;
    PnlInvDetail->hide();
    Consts::wkMode = Consts::TempWorkMode;
}

void PnlStockDetailScript::onBtnEditStockClick() {
    if (refused(Consts::FuncAllow.modStock))
        return;
    Consts::wkMode = WorkStatus::Wk_EditStockInfo;
    // Passes the address of the member StockData, not a copy, so what it points to changes when
    // Init loads another item.
    SolkMain::Get().onbtnEditStockClick(&StockData);
}

void PnlStockDetailScript::onBtnDeleteStockClick() {
    if (refused(Consts::FuncAllow.delStock))
        return;
    MessageDlgs& dialogs = MessageDlgs::instance();
    dialogs.putObjToMsgTxt(mStockNo->text() + u"\r\n"_s + TextImporter::GetLangTextbyId("00063"),
                           Qt::AlignCenter);
    // Nothing is deleted until the user answers yes; the no answer has an empty handler.
    dialogs.showMsgDlgYesNo([this] { deleteStock(); }, {});
}

// Runs after the confirmation: removes the pictures, deletes the stock record, reloads the
// catalogue and closes the panel. Only slots found by probePictures are removed.
void PnlStockDetailScript::deleteStock() {
    const QString number = mStockNo->text();
    StockPictures& store = pictures();
    for (auto found = FnameDict.cbegin(); found != FnameDict.cend(); ++found) {
        const int slot = found.key();
        // The name is rebuilt from vendor and stock number. Vendor V1, number A/5 and slot 2 give
        // "V1-A/5-2.JPG", then "V1-A_5-2.JPG" once the slash is replaced.
        QString name = Consts::CurrentVendor + u'-' + number +
                       (slot > 0 ? u'-' + QString::number(slot) : QString()) + u".JPG"_s;
        name.replace(u'/', u'_');
        store.remove(name);
    }
    INDSMgr& catalogue = INDSMgr::Get();
    catalogue.HTTPDeleteStock(number);
    MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId("00072"), 1.5);
    catalogue.onClearData();
    catalogue.Init();
    // Closing through the quit handler also returns to the cart when items were being added from
    // there.
    onQuitClick();
}

// Goes to the nearest lower slot that has a picture; at the first picture nothing happens, as
// there is no wrap to the last.
void PnlStockDetailScript::onLeftClick() {
    for (int slot = currentImageNo - 1; slot >= 0; --slot) {
        if (FnameDict.contains(slot)) {
            btnDotImgClick(slot);
            return;
        }
    }
}

void PnlStockDetailScript::onRightClick() {
    for (int slot = currentImageNo + 1; slot < Slots; ++slot) {
        if (FnameDict.contains(slot)) {
            btnDotImgClick(slot);
            return;
        }
    }
}

// A slot without a picture is ignored, so a tap on a blank thumbnail keeps the current picture.
// Choosing the current slot shows it again without a signal.
void PnlStockDetailScript::btnDotImgClick(int slot) {
    if (!FnameDict.contains(slot))
        return;
    mStockImage->showCached(u"stock/"_s, FnameDict.value(slot));
    if (currentImageNo != slot) {
        currentImageNo = slot;
        emit currentImageNoChanged();
    }
}

void PnlStockDetailScript::onCartBtnClick() {
    SolkMain& main = SolkMain::Get();
    main.m_PnlStockDetail->hide();
    main.onbtnInvoiceClick();
}

// Gives the focus back to the quantity after Return, so that typing can go on there.
void PnlStockDetailScript::OnQtyReturn() {
    mInputQty->focus();
}
