/*
 * Draws the customer list and reacts to its rows. The list view asks rowAt for an index; itemAt
 * supplies the row object for it, and SetItemData fills that object from ARDSMgr's record. A row
 * stores its index as the link back to the record, so toggling or picking it goes through ARDSMgr.
 * ShowData has to be called after ArRec changes, otherwise the view keeps the old count and
 * contents.
 */
#include "ARScroll.h"

#include "ARDSMgr.h"
#include "PnlCustomerDetailScript.h"
#include "catalogue/INDSMgr.h"
#include "core/AppConfig.h"
#include "core/CartLines.h"
#include "core/Consts.h"
#include "core/SolkMain.h"
#include "i18n/MoneyText.h"
#include "i18n/TextImporter.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

ARScrollListItem::ARScrollListItem(ToggleGroup* group, QObject* parent) : QObject(parent) {
    // The rows share one group, which ties their toggles together as a single choice.
    group->add(m_ToggleBtn);
    mBtnSelect->addAction([this] { onbtnSelectClick(); });
    // Only the user's switch selects: a row being drawn never moves the selection.
    connect(m_ToggleBtn, &Toggle::toggled, this, &ARScrollListItem::onToggleSelect);
}

QString ARScrollListItem::creditText(double amount) {
    // "HK$" and two decimals whatever the currency, grouped as the chosen language groups.
    money::MoneyStyle style = MoneyText::style(u"HKD"_s, Consts::AppCurrentLanguage);
    style.symbol = "HK$";
    style.digits = 2;
    return QString::fromStdString(money::moneyText(CartLines::decimalOf(amount), style));
}

QString ARScrollListItem::firstCharOf(const QString& name) {
    if (name.isEmpty())
        return QString();
    // A character outside the basic plane takes two UTF-16 units, and cutting after the first
    // would leave half a character. "Acme" gives one unit, while a name beginning with such a
    // character gives two.
    return name.left(name.front().isHighSurrogate() ? 2 : 1);
}

void ARScrollListItem::SetItemData(const MemberInfo& customer, int index) {
    mItemDataIndex = index;
    mTxtNo->setText(customer.number);
    mTxtAttn->setText(customer.attn);
    mTxtName->setText(customer.name);
    mTxtTel->setText(customer.tel1);
    mCredit->setText(creditText(customer.creditltd));
    // Off unless this is the selected customer; switching it here selects nothing.
    m_ToggleBtn->setOn(customer.isSelected);
    mTxCurrency->setText(customer.currency);
    // An unknown currency, or one without a picture, clears the image; the row object is reused,
    // so it would otherwise keep the flag of the customer drawn before.
    const auto currency = TextImporter::GetCurryTextbyId(customer.currency);
    if (currency && !currency->image.isEmpty())
        CurryImg->showResource(u"Countryimages/"_s + currency->image);
    else
        CurryImg->setSource(QString());
    mFirstChar->setText(firstCharOf(customer.name));
    mAddress = customer.address;
    mStreet = customer.street;
    mPCode = customer.pcode;
    mFax = customer.fax;
    mArea = customer.area;
    mCurrency = customer.currency;
    mCreditLtd = customer.creditltd;
    mBalance = customer.balance;
}

void ARScrollListItem::onToggleSelect(bool on) {
    // Switching off is ignored. When the group turns the previous row off, reacting to that would
    // select the previous customer again.
    if (on && mItemDataIndex >= 0)
        ARDSMgr::Get().SetSelectedItemDataById(mItemDataIndex);
}

void ARScrollListItem::onbtnSelectClick() {
    // The row may outlive its customer when the list gets shorter; the lookup then gives nullptr
    // and the click does nothing.
    const MemberInfo* shown = ARDSMgr::Get().GetItemDataByIndex(mItemDataIndex);
    if (!shown)
        return;
    // Copied because the panel calls below may lead to ArRec being replaced, which would
    // invalidate the pointer.
    const MemberInfo customer = *shown;
    SolkMain& main = SolkMain::Get();
    Consts::CurrentMember = customer.number;
    // While an invoice is being entered, the pick fills the cart's header and closes the list. In
    // other modes it opens the customer's detail.
    if (Consts::wkMode == WorkStatus::Wk_InvEntryCustomer) {
        AppConfig::setValue(u"CurrentCustomer"_s, customer.name);
        AppConfig::setValue(u"CurrentTelNo"_s, customer.tel1);
        main.m_TxtCustomerName->setText(customer.name);
        INDSMgr::Get().LaTelNo->setText(customer.tel1);
        // A new customer starts without the discounts and charges of the one before; the
        // remark stays the cart's.
        InvHeaderInfo header;
        header.arno = customer.number;
        header.arname = customer.name;
        header.address = customer.address + customer.street + customer.pcode;
        header.saleman = Consts::CurrentSaleNo;
        header.currency = customer.currency;
        // The item total is carried into the new header, since changing the customer leaves the
        // cart's lines as they are.
        header.invamt = Consts::SumofItemAmount;
        main.SetHeaderData(header);
        main.panelCustomer->hide();
        main.onbtnCustomerQuitClick();
        return;
    }
    main.m_PnlCustomerDetail->show();
    PnlCustomerDetailScript::Get().Init(customer);
    main.panelCustomer->hide();
}

ARScroll::ARScroll() : m_group(new ToggleGroup(this)) {
    mLoopListView->setRowProvider([this](int index) { return rowAt(index); });
    mLoopListView->setDesignProvider([](int) { return u"ARScrollCol"_s; });
}

ARScrollListItem* ARScroll::itemAt(int index) {
    if (index < 0 || index >= ARDSMgr::Get().TotalItemCount())
        return nullptr;
    // A reference into the hash, so the assignment below stores the new row. Nothing may insert
    // into m_items between the two, as a rehash would invalidate it.
    ARScrollListItem*& item = m_items[index];
    if (!item) {
        item = new ARScrollListItem(m_group, this);
        // The row is handed to QML, whose garbage collector must not delete an object that m_items
        // still points to.
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    }
    return item;
}

QVariantMap ARScroll::rowAt(int index) {
    const MemberInfo* customer = ARDSMgr::Get().GetItemDataByIndex(index);
    ARScrollListItem* item = itemAt(index);
    if (!customer || !item)
        return {};
    // Refilled on each request, because the same index may stand for another customer after a
    // reload.
    item->SetItemData(*customer, index);
    return {{u"item"_s, QVariant::fromValue<QObject*>(item)}};
}

void ARScroll::ShowData() {
    const int count = ARDSMgr::Get().TotalItemCount();
    if (!isListViewInited) {
        isListViewInited = true;
        mLoopListView->reset(count);
        return;
    }
    mLoopListView->setCount(count);
    // An unchanged count says nothing about the contents: ten customers may have been replaced by
    // ten others, so the rows are redrawn as well.
    mLoopListView->refresh();
}

void ARScroll::clearView() {
    // Row objects and ArRec are kept, so a later ShowData can bring the list back without a
    // request.
    mLoopListView->setCount(0);
}
