#include "EditMemberMain.h"

#include "ARDSMgr.h"
#include "CurrencyChoice.h"
#include "catalogue/SelectTypeDSMgr.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/Scheduler.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

EditMemberMain::EditMemberMain() {
    btnArea->addAction([this] { onAreaClick(); });
    btnLogo->addAction([this] { onSelectLogoClick(); });
    btnSave->addAction([this] { onSaveClick(); });
    btnCancel->addAction([this] { onCancelClick(); });
    connect(CurrencyDp, &Dropdown::chosen, this, &EditMemberMain::onCurrencyChanged);

    auto& labels = changetext::Get();
    const QList<std::pair<Label*, const char*>> captions = {
        {m_TxtTitle, "00485"},   {m_LaMemberNo, "00461"},   {m_LaCompName, "00486"},
        {m_LaArea, "00483"},     {m_LaAddress, "00466"},    {m_LaStreet, "00467"},
        {m_LaPCode, "00468"},    {m_LaTel, "00464"},        {m_LaFax, "00465"},
        {m_LaEmail, "00488"},    {m_LaUrl, "00489"},        {m_LaAttn, "00462"},
        {m_LaMobile, "00482"},   {m_LaRemark, "00474"},     {m_LaCurrency, "00480"},
        {m_LaDiscount, "00476"}, {m_LaCreditTerm, "00490"}, {m_LaCreditLimited, "00456"},
        {m_LaBalance, "00491"},  {m_LaActive, "00487"}};
    for (const auto& [label, id] : captions)
        labels.registerLabel(label, QString::fromLatin1(id));
    labels.registerButton(btnArea, u"00413"_s);
    labels.registerButton(btnLogo, u"00494"_s);
    labels.registerButton(btnSave, u"00492"_s);
    labels.registerButton(btnCancel, u"00403"_s);

    SolkMain& main = SolkMain::Get();
    connect(&main, &SolkMain::memberEditorRequested, this, &EditMemberMain::init);
    main.setPickHandler(ProductTypeCheck::Customer,
                        [] { EditMemberMain::Get().onsaveSelectType(); });
}

QList<InputField*> EditMemberMain::numberFields() const {
    return {TxDiscount, TxCreditTerm, TxCreditLimited, TxBalance};
}

void EditMemberMain::init() {
    ++m_opening;
    Consts::wkMode = WorkStatus::Wk_EditMemberInfo;
    MemberRec.Clear();
    btnSave->setEnabled(true);
    if (Consts::CurrentMember.isEmpty()) {
        isActive->setOn(true);
        fetchNextNumber();
        ShowData(MemberRec);
        return;
    }
    // Nothing of a customer edited before stays on screen while this one loads.
    ShowData(MemberRec);
    ARDSMgr& customers = ARDSMgr::Get();
    if (customers.ongetoneCustomer() && !customers.ArRec.isEmpty() &&
        customers.ArRec.first().number == Consts::CurrentMember)
        MemberRec = customers.ArRec.first();
}

void EditMemberMain::fetchNextNumber() {
    const FinishedRequest request =
        RequestFrame::Get().request(Routine::ARDSMgr, u"getmaxcustomerno"_s, {});
    if (!MessageDlgs::NoAnyError(request))
        return;
    const QString highest = request.answer.trimmed();
    Consts::CurrentMember =
        highest.isEmpty() ? u"0000001"_s : Common::IncStrbyone(highest, 15, true);
}

void EditMemberMain::ShowData(const MemberInfo& customer) {
    MemberNo->setText(Consts::CurrentMember);
    const QList<std::pair<InputField*, QString>> texts = {
        {TxCompName, customer.name},
        {TxArea, customer.area},
        {TxAddress, customer.address},
        {TxStreet, customer.street},
        {TxPCode, customer.pcode},
        {TxTel, customer.tel1},
        {TxFax, customer.fax},
        {TxEmail, customer.Email},
        {TxUrl, customer.URL},
        {TxAttn, customer.attn},
        {TxMobile, customer.mobile},
        {TxRemark, customer.remark},
        {TxDiscount, Common::NumberText(customer.discount)},
        {TxCreditTerm, Common::NumberText(customer.creditterm)},
        {TxCreditLimited, Common::NumberText(customer.creditltd)},
        {TxBalance, Common::NumberText(customer.balance)}};
    for (const auto& [field, text] : texts)
        field->setText(text);
    isActive->setOn(customer.mIsActive);
    m_currency = customer.currency;
    const CurrencyChoice choice = SetupCurrency(m_currency);
    CurrencyDp->setOptions(choice.options);
    CurrencyDp->setIndex(choice.index);
    // Once the panel is on screen.
    TxArea->setFocused(false);
    Scheduler::instance().after(0, [area = QPointer<InputField>(TxArea)] {
        if (area)
            area->focus();
    });
}

void EditMemberMain::onAreaClick() {
    Consts::wkProductType = ProductTypeCheck::Customer;
    SolkMain::Get().PanelSelectType->show();
    SelectTypeDSMgr::Get().GetTypeClick(u"area"_s);
}

void EditMemberMain::onsaveSelectType() {
    if (Consts::CurrentSelectType == u"area"_s)
        TxArea->setText(Consts::ResultTypeStr);
}

void EditMemberMain::onCurrencyChanged() {
    const QString code = currencyCodeOfCaption(CurrencyDp->currentText());
    if (!code.isEmpty())
        m_currency = code;
}

void EditMemberMain::onSaveClick() {
    if (!MemberRec.custid.isEmpty())
        Consts::CurrentCustomerid = MemberRec.custid;
    for (InputField* field : numberFields()) {
        if (field->text().trimmed().isEmpty())
            field->setText(u"0"_s);
    }
    const Form form = {
        {u"number"_s, MemberNo->text()},
        {u"name"_s, TxCompName->text()},
        {u"area"_s, TxArea->text()},
        {u"address"_s, TxAddress->text()},
        {u"street"_s, TxStreet->text()},
        {u"pcode"_s, TxPCode->text()},
        {u"tel1"_s, TxTel->text()},
        {u"fax"_s, TxFax->text()},
        {u"email"_s, TxEmail->text()},
        {u"URL"_s, TxUrl->text()},
        {u"attn"_s, TxAttn->text()},
        {u"currency"_s, m_currency},
        {u"mobile"_s, TxMobile->text()},
        {u"fixsalemen"_s, Consts::CurrentSaleNo},
        {u"discount"_s, TxDiscount->text()},
        {u"creditterm"_s, TxCreditTerm->text()},
        {u"creditltd"_s, TxCreditLimited->text()},
        {u"balance"_s, TxBalance->text()},
        {u"remark"_s, TxRemark->text()},
        {u"vendor"_s, Consts::CurrentVendor},
        {u"custid"_s, Consts::CurrentCustomerid},
        {u"api_token"_s, Consts::user_token},
        {u"isactive"_s, isActive->isOn() ? u"1"_s : u"0"_s},
    };
    // The form carries the customer's id; no other request may while this one waits.
    Consts::CurrentCustomerid = u"0000000"_s;
    btnSave->setEnabled(false);
    const int opening = m_opening;
    RequestFrame::Get().postThen(
        u"addcustomer"_s, form, this, [this, opening](const FinishedRequest& request) {
            const bool current = opening == m_opening;
            if (current)
                btnSave->setEnabled(true);
            if (!MessageDlgs::NoAnyError(request))
                return;
            MessageDlgs::instance().showMessageDlgOK(TextImporter::GetLangTextbyId("00493"));
            if (current && SolkMain::Get().panelEditMember->shown())
                onCancelClick();
        });
}

void EditMemberMain::onCancelClick() {
    Consts::CurrentMember = QString();
    SolkMain& main = SolkMain::Get();
    if (main.panelCustomer->shown())
        ARDSMgr::Get().Init();
    main.onbtnEditMemberQuitClick();
}

void EditMemberMain::onSelectLogoClick() {
    SolkMain::Get().onbtnSetLogoClick();
}
