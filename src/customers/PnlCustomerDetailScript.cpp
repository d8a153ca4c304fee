/*
 * Fills the panel from one customer and the current cart header, then turns what it shows back
 * into a new header. Init must run first: onChangeCustomerClick takes the name, telephone, number
 * and address from the labels, not from a kept record. In between, the typed and stepped values
 * pass through the change handlers, which let an amount and its percentage not both stay above 0.
 * Both ways out, quitting and taking the customer, end in onQuitClick.
 */
#include "PnlCustomerDetailScript.h"

#include "CurrencyChoice.h"
#include "catalogue/INDSMgr.h"
#include "core/AppConfig.h"
#include "core/CartLines.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/SolkMain.h"
#include "i18n/MoneyText.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A typed number; anything else counts as 0.
double fieldNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

} // namespace

PnlCustomerDetailScript::PnlCustomerDetailScript() {
    const QList<std::pair<Button*, void (PnlCustomerDetailScript::*)()>> actions = {
        {mBtnQuit, &PnlCustomerDetailScript::onQuitClick},
        {mBtnChargeCust, &PnlCustomerDetailScript::onChangeCustomerClick},
        {mImgCar, &PnlCustomerDetailScript::onCartBtnClick},
        {m_btnAddDiscAmt, &PnlCustomerDetailScript::onbtnAddDiscAmtClick},
        {m_btnSubDiscAmt, &PnlCustomerDetailScript::onbtnSubDiscAmtClick},
        {m_btnAddDiscPct, &PnlCustomerDetailScript::onbtnAddDiscPctClick},
        {m_btnSubDiscPct, &PnlCustomerDetailScript::onbtnSubDiscPctClick},
        {m_btnAddCharge, &PnlCustomerDetailScript::onbtnAddChargeClick},
        {m_btnSubCharge, &PnlCustomerDetailScript::onbtnSubChargeClick},
        {m_btnAddCharPct, &PnlCustomerDetailScript::onbtnAddCharPctClick},
        {m_btnSubCharPct, &PnlCustomerDetailScript::onbtnSubCharPctClick},
    };
    // Each lambda keeps its own copy of the member pointer, because the actions list is gone once
    // the constructor returns.
    for (const auto& [button, handler] : actions)
        button->addAction([this, handler = handler] { (this->*handler)(); });
    for (Button* plus : {m_btnAddDiscAmt, m_btnAddDiscPct, m_btnAddCharge, m_btnAddCharPct})
        plus->setCaption(u"+"_s);
    for (Button* minus : {m_btnSubDiscAmt, m_btnSubDiscPct, m_btnSubCharge, m_btnSubCharPct})
        minus->setCaption(u"\u2212"_s);
    mImgCar->hide();

    // Edits keep each amount and percentage pair exclusive; the returned signals further down only
    // move the focus. The step buttons reach the same change handlers through step().
    connect(mDiscAmt, &InputField::edited, this, &PnlCustomerDetailScript::onDiscAmtChange);
    connect(mDiscPct, &InputField::edited, this, &PnlCustomerDetailScript::onDiscPctChange);
    connect(mAddCharge, &InputField::edited, this, &PnlCustomerDetailScript::onAddChargeChange);
    connect(mCharPct, &InputField::edited, this, &PnlCustomerDetailScript::onCharPctChange);
    connect(mDiscAmt, &InputField::returned, this, &PnlCustomerDetailScript::onDiscAmtReturn);
    connect(mDiscPct, &InputField::returned, this, &PnlCustomerDetailScript::onDiscPctReturn);
    connect(mAddCharge, &InputField::returned, this, &PnlCustomerDetailScript::onAddChargeReturn);
    connect(mCharPct, &InputField::returned, this, &PnlCustomerDetailScript::onChargePctReturn);

    auto& labels = changetext::Get();
    const QList<std::pair<Label*, const char*>> captions = {
        {m_TxtTitle, "00460"},     {m_LaCustNo, "00461"},      {m_LaAttn, "00462"},
        {m_LaTel, "00464"},        {m_LaFax, "00465"},         {m_LaAddress, "00466"},
        {m_LaCreditTerm, "00469"}, {m_LaCreditBal, "00470"},   {m_LaMemDiscPct, "00471"},
        {m_LaCurrency, "00480"},   {m_LaCart, "00459"},        {m_LaInvNo, "00357"},
        {m_LaDate, "00356"},       {m_LaCurCustName, "00472"}, {m_LaSaleAmount, "00473"},
        {m_LaRemark, "00474"},     {m_LaDiscAmt, "00475"},     {m_LaDiscPct, "00476"},
        {m_LaAddCharge, "00477"},  {m_LaCharPct, "00478"}};
    for (const auto& [label, id] : captions)
        labels.registerLabel(label, QString::fromLatin1(id));
    labels.registerButton(mBtnChargeCust, u"00479"_s);
    labels.registerButton(mBtnQuit, u"00402"_s);
}

// Can be called again for another customer: every customer label, the cart fields and the badge
// are written anew. The order matters in two places: mMemDiscPct is set before the cart part reads
// it, and the cart is read before InvHead is copied.
void PnlCustomerDetailScript::Init(const MemberInfo& customer) {
    mCustNo->setText(customer.number);
    mAttn->setText(customer.attn);
    mCustName->setText(customer.name);
    mTel->setText(customer.tel1);
    mFax->setText(customer.fax);
    mAddress->setText(customer.address);
    mStreet->setText(customer.street);
    mPCode->setText(customer.pcode);
    m_currency = customer.currency;
    mMemDiscPct->setText(Common::NumberText(customer.discount));
    mCreditTerm->setText(Common::NumberText(customer.creditterm) + u" days"_s);
    // What is left of the credit: a limit of 5000 with a balance of 1200.50 leaves 3799.50. The
    // subtraction is done on Decimal values, and MoneyText writes the result in the vendor's
    // currency, not in the customer's m_currency.
    mCreditBal->setText(MoneyText::of(CartLines::decimalOf(customer.creditltd) -
                                      CartLines::decimalOf(customer.balance)));

    const QDate today = Consts::SystemDate.date();
    mDate->setText(u"%1 / %2 / %3"_s.arg(today.day()).arg(today.month()).arg(today.year()));

    // A failed read leaves the header as it was last read.
    emit cartReadRequested();
    InvHead = SolkMain::Get().CurHeaderData;

    mInvNo->setText(AppConfig::text(u"SaleInvoiceNo"_s, InvHead.invno));
    mCurCustName->setText(InvHead.arname);
    mRemark->setText(InvHead.remark);
    // A discount amount already in the cart wins over the customer's own percentage. With 50 in
    // the header the fields show 50 and 0; with 0 there and a customer discount of 10 they show 0
    // and 10. The header's discpct is not consulted.
    if (InvHead.discount > 0) {
        mDiscAmt->setText(Common::NumberText(InvHead.discount));
        mDiscPct->setText(u"0"_s);
    } else {
        mDiscAmt->setText(u"0"_s);
        mDiscPct->setText(mMemDiscPct->text());
    }
    // The same choice for the charge, except that the fallback percentage comes from the cart
    // header, since the customer's record supplies none here.
    if (InvHead.addcharge > 0) {
        mAddCharge->setText(Common::NumberText(InvHead.addcharge));
        mCharPct->setText(u"0"_s);
    } else {
        mAddCharge->setText(u"0"_s);
        mCharPct->setText(Common::NumberText(InvHead.charpct));
    }

    // Hides the badge until the store answers, so the count of an earlier visit is not left
    // standing if no answer comes.
    updateCarCount(0);
    emit cartCountRequested();
    mSaleAmount->setText(MoneyText::of(InvHead.invamt));

    // The currency only picks a caption and a flag. A code missing from the table is shown in
    // brackets, and an empty one as blank text; both fields are written in either branch, so the
    // previous customer's do not remain.
    const auto currency = TextImporter::GetCurryTextbyId(m_currency);
    if (currency) {
        LaCurreny->setText(currencyCaption(*currency));
        CurryImg->showResource(currencyFlag(*currency));
    } else {
        LaCurreny->setText(m_currency.isEmpty() ? QString() : u"("_s + m_currency + u")"_s);
        CurryImg->setSource(QString());
    }
}

void PnlCustomerDetailScript::updateCarCount(int count) {
    mImgCar->setCaption(QString::number(count));
    mImgCar->setShown(count > 0);
}

void PnlCustomerDetailScript::onQuitClick() {
    SolkMain& main = SolkMain::Get();
    main.m_PnlCustomerDetail->hide();
    main.onbtnCustomerQuitClick();
}

// Makes the shown customer the cart's customer. The name and telephone go to the settings and to
// labels on other screens, the rest into a fresh header built from this panel's texts. A change to
// how those labels are worded would therefore also change what is stored.
void PnlCustomerDetailScript::onChangeCustomerClick() {
    const QString name = mCustName->text();
    const QString tel = mTel->text();
    AppConfig::setValue(u"CurrentCustomer"_s, name);
    AppConfig::setValue(u"CurrentTelNo"_s, tel);
    mCurCustName->setText(name);
    SolkMain& main = SolkMain::Get();
    main.m_TxtCustomerName->setText(name);
    INDSMgr::Get().LaTelNo->setText(tel);

    InvHeaderInfo header;
    header.arno = mCustNo->text();
    header.arname = name;
    header.address = mAddress->text() + mStreet->text() + mPCode->text();
    header.discount = fieldNumber(mDiscAmt->text());
    header.discpct = fieldNumber(mDiscPct->text());
    header.addcharge = fieldNumber(mAddCharge->text());
    header.charpct = fieldNumber(mCharPct->text());
    header.saleman = Consts::CurrentSaleNo;
    header.currency = m_currency;
    header.remark = mRemark->text();
    // Comes after the discount, charge and percentage fields are set, because the total is worked
    // out from the items' sum and this header.
    header.invamt = CartLines::invoiceTotal(Consts::SumofItemAmount, header);
    main.CurHeaderData.remark = header.remark;
    main.SetHeaderData(header);
    onQuitClick();
}

void PnlCustomerDetailScript::onCartBtnClick() {
    SolkMain::Get().onbtnInvoiceClick();
}

// Acts only on a value above 0, so writing "0" into the other field can never bounce back and wipe
// the one just entered. Clearing a field likewise leaves its partner alone.
void PnlCustomerDetailScript::zeroOther(const QString& text, InputField* other) {
    if (fieldNumber(text) > 0)
        other->setText(u"0"_s);
}

// Counts blank or unreadable text as 0, so one press of plus on an empty field gives 1. The change
// handler is then called by hand: with a percentage of 5 and an amount of 0, plus on the amount
// gives 1 and sets the percentage to 0. A new stepped field needs its own branch here.
void PnlCustomerDetailScript::step(InputField* field, double by) {
    field->setText(Common::NumberText(fieldNumber(field->text()) + by));
    // A stepped value counts as entered.
    if (field == mDiscAmt)
        onDiscAmtChange(field->text());
    else if (field == mDiscPct)
        onDiscPctChange(field->text());
    else if (field == mAddCharge)
        onAddChargeChange(field->text());
    else if (field == mCharPct)
        onCharPctChange(field->text());
}

void PnlCustomerDetailScript::onbtnAddDiscAmtClick() {
    step(mDiscAmt, 1);
}
void PnlCustomerDetailScript::onbtnSubDiscAmtClick() {
    step(mDiscAmt, -1);
}
void PnlCustomerDetailScript::onbtnAddDiscPctClick() {
    step(mDiscPct, 1);
}
void PnlCustomerDetailScript::onbtnSubDiscPctClick() {
    step(mDiscPct, -1);
}
void PnlCustomerDetailScript::onbtnAddChargeClick() {
    step(mAddCharge, 1);
}
void PnlCustomerDetailScript::onbtnSubChargeClick() {
    step(mAddCharge, -1);
}
void PnlCustomerDetailScript::onbtnAddCharPctClick() {
    step(mCharPct, 1);
}
void PnlCustomerDetailScript::onbtnSubCharPctClick() {
    step(mCharPct, -1);
}

// Discount and charge are two separate pairs: an entry in one pair does not touch the other.
void PnlCustomerDetailScript::onDiscAmtChange(const QString& text) {
    zeroOther(text, mDiscPct);
}
void PnlCustomerDetailScript::onDiscPctChange(const QString& text) {
    zeroOther(text, mDiscAmt);
}
void PnlCustomerDetailScript::onAddChargeChange(const QString& text) {
    zeroOther(text, mCharPct);
}
void PnlCustomerDetailScript::onCharPctChange(const QString& text) {
    zeroOther(text, mAddCharge);
}

// Enter skips the percentage when an amount was given, since a percentage above 0 would zero that
// amount again.
void PnlCustomerDetailScript::onDiscAmtReturn() {
    if (fieldNumber(mDiscAmt->text()) > 0)
        mAddCharge->focus();
    else
        mDiscPct->focus();
}
void PnlCustomerDetailScript::onDiscPctReturn() {
    mAddCharge->focus();
}
// Unlike the discount, the charge amount does not skip its percentage; leaving that at 0 keeps the
// amount.
void PnlCustomerDetailScript::onAddChargeReturn() {
    mCharPct->focus();
}
void PnlCustomerDetailScript::onChargePctReturn() {
    mRemark->focus();
}
