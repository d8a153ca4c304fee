/*
 * Shows the vendor's own record for editing and sends it back. Each call of init posts for the
 * record; readVendor turns the answer into a VendorInfo, which is kept in VendorRec and put into
 * the fields by ShowData. Saving reads the input fields, not VendorRec, and adds the currency and
 * logo name, which are held elsewhere. The logo name lives in Consts::CurrentLogoName, so a logo
 * picked through onLogoChosen reaches the server with the next save.
 */
#include "EditVendorMain.h"

#include "UnRegisterVendor.h"
#include "catalogue/INDSMgr.h"
#include "content/ResManager.h"
#include "core/Answer.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

using namespace Qt::Literals::StringLiterals;

EditVendorMain::EditVendorMain() {
    btnRegister->addAction([this] { onRegisterClick(); });
    btnUnRegister->addAction([this] { onUnRegisterClick(); });
    btnCancel->addAction([this] { onCancelClick(); });
    btnSelectLogo->addAction([this] { onSelectLogoClick(); });

    // Captions are registered by text id instead of being set here, which leaves the wording to
    // changetext.
    auto& labels = changetext::Get();
    const QList<std::pair<Label*, const char*>> captions = {
        {m_TxtTitle, "00319"},  {m_LaRegNo, "00880"},  {m_LaCompName, "00486"},
        {m_LaAddress, "00466"}, {m_LaStreet, "00467"}, {m_LaPCode, "00468"},
        {m_LaTel, "00464"},     {m_LaFax, "00465"},    {m_LaEmail, "00488"},
        {m_LaUrl, "00489"},     {m_LaAttn, "00462"},   {m_LaMobile, "00482"},
        {m_LaCurrency, "00480"}};
    for (const auto& [label, id] : captions)
        labels.registerLabel(label, QString::fromLatin1(id));
    labels.registerButton(btnRegister, u"00492"_s);
    labels.registerButton(btnUnRegister, u"00207"_s);
    labels.registerButton(btnCancel, u"00403"_s);
    labels.registerButton(btnSelectLogo, u"00494"_s);
    LogoImage->setSource(ResManager::Get().NoImage->source());
}

void EditVendorMain::GetRequestPost(const QString& command, const Form& form,
                                    std::function<void(const FinishedRequest&)> done) {
    RequestFrame::Get().requestThen(Routine::EditVendorMain, command, form, this, std::move(done));
}

// Returns before touching vendor when the answer has no usable row, so the caller's record stays
// as it was. Otherwise the record is cleared first, and no value of an earlier vendor is left in a
// field that is not read below.
bool EditVendorMain::readVendor(const QString& answer, VendorInfo& vendor) {
    const QJsonObject row = Answer::firstElement(answer, "vendorid");
    if (row.isEmpty())
        return false;
    auto textOf = [&](const char* key) { return Answer::text(row.value(QLatin1String(key))); };
    // Just the text "1" counts as true; "0", "true" or a missing value gives false.
    auto flagOf = [&](const char* key) { return textOf(key) == u"1"_s; };
    vendor.Clear();
    vendor.mId = 1;
    vendor.number = textOf("number");
    vendor.name = textOf("name");
    vendor.address = textOf("address");
    vendor.street = textOf("street");
    vendor.pcode = textOf("pcode");
    vendor.attn = textOf("attn");
    vendor.tel1 = textOf("tel1");
    vendor.fax = textOf("fax");
    // The answer names this value "phone", whereas onRegisterClick sends it back as "mobile".
    vendor.mobile = textOf("phone");
    vendor.currency = textOf("currency");
    vendor.Email = textOf("email");
    vendor.URL = textOf("URL");
    vendor.discount = Answer::number(row.value(u"discount"_s));
    vendor.balance = Answer::number(row.value(u"balance"_s));
    vendor.mIsRegistered = flagOf("isRegistered");
    vendor.mIsChecked = flagOf("isChecked");
    vendor.mIsExpand = flagOf("isExpand");
    return true;
}

void EditVendorMain::init() {
    // The number is captured by the callback below. If the panel is opened twice, the first
    // request holds 1 while m_opening is 2, so its late answer is dropped and cannot overwrite
    // what the user is typing.
    const int opening = ++m_opening;
    // For a currency missing from the table this is skipped, and mCurrency keeps its former value,
    // "HKD" at the start. The session's currency symbol is refreshed here as well.
    if (const auto currency = TextImporter::GetCurryTextbyId(Consts::userCurrency)) {
        LaCurreny->setText(u"("_s + currency->code + u")"_s + currency->name);
        CurryImg->showResource(u"Countryimages/"_s + currency->image);
        Consts::userCurrenysymbol = currency->symbol;
        mCurrency = currency->code;
    }
    Consts::wkMode = WorkStatus::Wk_EditVendorInfo;
    LogoImage->setSource(INDSMgr::Get().LogoImage->source());
    GetRequestPost(u"getonevendor"_s, {}, [this, opening](const FinishedRequest& request) {
        // The opening is compared first, so an outdated answer is not even passed to the error
        // check.
        if (opening != m_opening || !MessageDlgs::NoAnyError(request))
            return;
        // Read into a local record, so that VendorRec is replaced by a complete record or not at
        // all.
        VendorInfo vendor;
        if (!readVendor(request.answer, vendor))
            return;
        VendorRec = vendor;
        ShowData(VendorRec);
    });
}

void EditVendorMain::ShowData(const VendorInfo& vendor) {
    TxRegNo->setText(vendor.number);
    const QList<std::pair<InputField*, QString>> texts = {
        {TxCompName, vendor.name}, {TxAddress, vendor.address}, {TxStreet, vendor.street},
        {TxPCode, vendor.pcode},   {TxTel, vendor.tel1},        {TxFax, vendor.fax},
        {TxEmail, vendor.Email},   {TxUrl, vendor.URL},         {TxAttn, vendor.attn},
        {TxMobile, vendor.mobile}};
    for (const auto& [field, text] : texts)
        field->setText(text);
}

void EditVendorMain::onRegisterClick() {
    // The number comes from the session, since the panel shows it in a label that cannot be
    // edited. The same holds for the currency, which init chose.
    const Form form = {{u"number"_s, Consts::CurrentVendor},
                       {u"name"_s, TxCompName->text()},
                       {u"address"_s, TxAddress->text()},
                       {u"street"_s, TxStreet->text()},
                       {u"pcode"_s, TxPCode->text()},
                       {u"tel1"_s, TxTel->text()},
                       {u"fax"_s, TxFax->text()},
                       {u"email"_s, TxEmail->text()},
                       {u"URL"_s, TxUrl->text()},
                       {u"attn"_s, TxAttn->text()},
                       {u"currency"_s, mCurrency},
                       {u"mobile"_s, TxMobile->text()},
                       {u"picturename"_s, Consts::CurrentLogoName},
                       {u"api_token"_s, Consts::user_token},
                       // The server checks the token against the vendor it names.
                       {u"vendor"_s, Consts::CurrentVendor}};
    // Waits for the answer. On an error the panel stays open with the typed texts; on success it
    // closes the same way as with the cancel button.
    const FinishedRequest request = RequestFrame::Get().postBlocking(u"savevendor"_s, form);
    if (!MessageDlgs::NoAnyError(request))
        return;
    MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId("00072"), 2.5);
    onCancelClick();
}

void EditVendorMain::onCancelClick() {
    SolkMain::Get().onbtnEditVendorQuitClick();
}

void EditVendorMain::onSelectLogoClick() {
    SolkMain::Get().onbtnSetLogoClick();
}

void EditVendorMain::onUnRegisterClick() {
    UnRegisterVendor::Get().open();
}

void EditVendorMain::onLogoChosen(const QString& name) {
    if (name.isEmpty())
        LogoImage->setSource(ResManager::Get().NoImage->source());
    else
        LogoImage->showCached(u"logo/"_s, name);
    // Set for an empty name too, so that removing the logo is also carried by the next save.
    Consts::CurrentLogoName = name;
}
