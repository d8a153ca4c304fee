/*
 * Runs the editor that adds a customer or changes an existing one. An empty Consts::CurrentMember
 * at init means an add and gets the next free number from the server; otherwise the customer is
 * loaded through ARDSMgr. Saving is possible only after that step succeeded, which setLoaded
 * records and shows. onSaveClick checks the numbers, sends the form and leaves the result to
 * onSaveAnswered, which may run after the editor has been opened for someone else. The caller
 * hands over the mode to return to after init, because init resets it.
 */
#include "EditMemberMain.h"

#include "ARDSMgr.h"
#include "CurrencyChoice.h"
#include "catalogue/SelectTypeDSMgr.h"
#include "core/Answer.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/Log.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/Scheduler.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

EditMemberMain::EditMemberMain() {
    btnArea->addAction([this] { onAreaClick(); });
    btnLogo->addAction([this] { onSelectLogoClick(); });
    btnSave->addAction([this] { onSaveClick(); });
    btnCancel->addAction([this] { onCancelClick(); });
    btnRetry->addAction([this] { onRetryClick(); });
    m_TxtLoadFailed->setShown(false);
    btnRetry->setShown(false);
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
    labels.registerButton(btnRetry, u"00641"_s);
}

// onSaveClick matches the checked texts to these fields by position, so the order must be the same
// on each call. Adding a number field here also adds its check.
QList<EditMemberMain::NumberField> EditMemberMain::numberFields() const {
    return {{TxDiscount, NumberKind::Percentage, m_LaDiscount},
            {TxCreditTerm, NumberKind::WholeDays, m_LaCreditTerm},
            {TxCreditLimited, NumberKind::Amount, m_LaCreditLimited},
            {TxBalance, NumberKind::Amount, m_LaBalance}};
}

// Turns typed text into the plain number to be sent, or nullopt when it is not acceptable. Blank
// input counts as 0. "1,234.50" passes with its comma removed, while "12,34" and "1e5" are refused
// by the pattern.
std::optional<QString> EditMemberMain::numberText(const QString& typed, NumberKind kind) {
    QString text = typed.trimmed();
    if (text.isEmpty())
        return u"0"_s;
    // "15 %" becomes "15". In the other kinds the sign stays and makes the pattern fail.
    if (kind == NumberKind::Percentage && text.endsWith(u'%'))
        text = text.chopped(1).trimmed();
    // Digits with or without thousands separators, then an optional fraction; no exponent.
    static const QRegularExpression plain(
        uR"(^[+-]?(?:[0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)(?:\.[0-9]*)?$|^[+-]?\.[0-9]+$)"_s);
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    text.remove(u',');
    bool ok = false;
    // The C locale reads the point as the decimal sign whatever language the device uses, in line
    // with the pattern above.
    const double value = QLocale::c().toDouble(text, &ok);
    // The pattern sets no limit on length, so several hundred digits would match and still be too
    // large for a double.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    if (kind != NumberKind::WholeDays)
        return Common::NumberText(value);
    // The server takes at most nine digits of days.
    if (value != std::trunc(value) || std::abs(value) > 999999999)
        return std::nullopt;
    // The value is whole and within nine digits here, so the conversion loses nothing: "30.0"
    // gives "30", while "30.5" was refused above.
    return QString::number(static_cast<qint64>(value));
}

void EditMemberMain::init() {
    // Marks a new use of the editor. A save remembers the count it was sent under, so a late
    // answer can be told from one that belongs to the customer now on screen.
    ++m_opening;
    Consts::wkMode = WorkStatus::Wk_EditMemberInfo;
    m_backMode = WorkStatus::Wk_idle;
    MemberRec.Clear();
    // Decided before fetchNextNumber fills CurrentMember; afterwards an add would look like a
    // change.
    m_adding = Consts::CurrentMember.isEmpty();
    if (m_adding) {
        isActive->setOn(true);
        // Comes before ShowData, which takes the displayed number from Consts::CurrentMember.
        const bool numbered = fetchNextNumber();
        ShowData(MemberRec);
        setLoaded(numbered);
        return;
    }
    // Nothing of a customer edited before stays on screen while this one loads.
    ShowData(MemberRec);
    setLoaded(loadCustomer());
}

void EditMemberMain::returnTo(WorkStatus mode) {
    m_backMode = mode;
}

// The answer must contain the customer that was asked for. A failed request, an empty answer or a
// different number counts as not loaded and keeps Save disabled. ARDSMgr also fills the fields
// while the editor is shown; this method keeps the record for its custid.
bool EditMemberMain::loadCustomer() {
    ARDSMgr& customers = ARDSMgr::Get();
    if (!customers.ongetoneCustomer() || customers.ArRec.isEmpty() ||
        customers.ArRec.first().number != Consts::CurrentMember)
        return false;
    MemberRec = customers.ArRec.first();
    return true;
}

// Saving what was not loaded would send the number with empty fields and blank the customer.
void EditMemberMain::setLoaded(bool loaded) {
    m_loaded = loaded;
    btnSave->setEnabled(loaded);
    // Adding and changing have separate messages, as the first lacks a number and the second lacks
    // the customer.
    m_TxtLoadFailed->setText(TextImporter::GetLangTextbyId(m_adding ? "00647" : "00640"));
    m_TxtLoadFailed->setShown(!loaded);
    btnRetry->setShown(!loaded);
}

void EditMemberMain::onRetryClick() {
    if (!m_adding) {
        setLoaded(loadCustomer());
        return;
    }
    const bool numbered = fetchNextNumber();
    // For an add just the number is refreshed, so what the user has typed in the meantime is kept.
    // Retrying a change loads the record again and refills the fields.
    MemberNo->setText(Consts::CurrentMember);
    setLoaded(numbered);
}

// Leaves Consts::CurrentMember untouched when the request fails. An empty answer means there is no
// highest number yet, so counting begins at 0000001; otherwise the number after the highest is
// taken.
bool EditMemberMain::fetchNextNumber() {
    const FinishedRequest request =
        RequestFrame::Get().request(Routine::ARDSMgr, u"getmaxcustomerno"_s, {});
    if (!MessageDlgs::NoAnyError(request))
        return false;
    const QString highest = request.answer.trimmed();
    Consts::CurrentMember =
        highest.isEmpty() ? u"0000001"_s : Common::IncStrbyone(highest, 15, true);
    return true;
}

void EditMemberMain::ShowData(const MemberInfo& customer) {
    // The number comes from Consts::CurrentMember and not from the record, so an empty record can
    // be shown under a newly fetched number.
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
    // The code is kept apart from the drop-down. A currency missing from the table gives index -1,
    // yet the customer's code is still sent on saving unless the user picks another.
    m_currency = customer.currency;
    const CurrencyChoice choice = SetupCurrency(m_currency);
    CurrencyDp->setOptions(choice.options);
    CurrencyDp->setIndex(choice.index);
    // Once the panel is on screen.
    TxArea->setFocused(false);
    // Runs later from the scheduler, when the field may no longer exist; the QPointer then reads
    // as null and nothing happens.
    Scheduler::instance().after(0, [area = QPointer<InputField>(TxArea)] {
        if (area)
            area->focus();
    });
}

void EditMemberMain::onAreaClick() {
    // Tells the shared type panel whom it is choosing for. The chosen area comes back through
    // onsaveSelectType.
    Consts::wkProductType = ProductTypeCheck::Customer;
    SolkMain::Get().PanelSelectType->show();
    SelectTypeDSMgr::Get().GetTypeClick(u"area"_s);
}

void EditMemberMain::onsaveSelectType() {
    // The panel serves other types too, so a result for one of those leaves the area alone.
    if (Consts::CurrentSelectType == u"area"_s)
        TxArea->setText(Consts::ResultTypeStr);
}

void EditMemberMain::onCurrencyChanged() {
    // A caption too short to hold a code gives an empty text, and the currency held so far stays.
    const QString code = currencyCodeOfCaption(CurrencyDp->currentText());
    if (!code.isEmpty())
        m_currency = code;
}

void EditMemberMain::onSaveClick() {
    // Save is disabled while nothing is loaded; this check also holds if the method is reached
    // without the button.
    if (!m_loaded)
        return;
    // Every number is checked before anything is sent.
    QStringList numbers;
    for (const NumberField& number : numberFields()) {
        const std::optional<QString> text = numberText(number.field->text(), number.kind);
        // Stops at the first number that is refused, names its field in the message and leaves the
        // fields as typed.
        if (!text) {
            MessageDlgs::instance().showMessageDlgOK(
                TextImporter::GetLangTextbyId(number.kind == NumberKind::WholeDays ? "00645"
                                                                                   : "00644"),
                number.caption->text(), Qt::AlignCenter);
            // Focused afresh, also when it already was.
            number.field->setFocused(false);
            number.field->focus();
            return;
        }
        numbers.append(*text);
    }
    const QList<NumberField> fields = numberFields();
    // Written back only after the whole set has passed. The form below reads these fields, so the
    // user sees the same normalised numbers that are sent: "1,000" days becomes "1000".
    for (qsizetype i = 0; i < fields.size(); ++i)
        fields[i].field->setText(numbers[i]);
    // ARDSMgr::onEditClick resets the shared id once the editor is open, so it is restored from
    // the loaded record here. An add has no custid, and the shared value goes out as it stands.
    if (!MemberRec.custid.isEmpty())
        Consts::CurrentCustomerid = MemberRec.custid;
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
        // An add must not overwrite a customer that took the number meanwhile.
        {u"mode"_s, m_adding ? u"add"_s : u"modify"_s},
    };
    // The form carries the customer's id; no other request may while this one waits.
    Consts::CurrentCustomerid = u"0000000"_s;
    // Keeps a second click from sending the customer twice while the answer is pending;
    // onSaveAnswered sets the button again.
    btnSave->setEnabled(false);
    const int opening = m_opening;
    // Opening, mode and number are captured as they were when sent, because the members and fields
    // may belong to another customer by the time the answer arrives.
    RequestFrame::Get().postThen(u"addcustomer"_s, form, this,
                                 [this, opening, adding = m_adding,
                                  number = MemberNo->text()](const FinishedRequest& request) {
                                     onSaveAnswered(request, opening == m_opening, adding, number);
                                 });
}

void EditMemberMain::onSaveAnswered(const FinishedRequest& request, bool current, bool adding,
                                    const QString& number) {
    // An answer from an earlier opening must not touch the button, whose state now belongs to a
    // different customer. Restoring m_loaded, not simply true, keeps Save disabled where nothing
    // is loaded.
    if (current)
        btnSave->setEnabled(m_loaded);
    MessageDlgs& dialogs = MessageDlgs::instance();
    // The server refused the input: that is no network failure.
    if (request.result == FinishedRequest::Result::ProtocolError && request.status == 400) {
        qCWarning(lcRequest).noquote() << "addcustomer refused:" << request.answer;
        dialogs.showMessageDlgOK(TextImporter::GetLangTextbyId("00646"));
        return;
    }
    if (!MessageDlgs::NoAnyError(request))
        return;
    const QString status = Answer::text(Answer::object(request.answer).value(u"status"_s));
    // A missing status or an answer that is not an object ends up here as well, so it is not
    // mistaken for a saved customer.
    if (status != u"1"_s && status != u"0"_s) {
        qCWarning(lcRequest).noquote() << "addcustomer answered:" << request.answer;
        dialogs.showMessageDlgOK(TextImporter::GetLangTextbyId("00648"));
        return;
    }
    if (status == u"0"_s) {
        // Status 0 depends on what was sent: for a change, the message names the customer and the
        // editor stays open; for an add, the number was already in use.
        if (!adding) {
            dialogs.showMessageDlgOK(TextImporter::GetLangTextbyId("00643"), number,
                                     Qt::AlignCenter);
            return;
        }
        // Someone took the number: offer the next free one with what was typed.
        if (current && SolkMain::Get().panelEditMember->shown()) {
            const bool numbered = fetchNextNumber();
            MemberNo->setText(Consts::CurrentMember);
            // If no new number could be fetched, Save is disabled and Retry offered, and the
            // message about the taken number is skipped.
            setLoaded(numbered);
            if (!numbered)
                return;
        }
        // Names the number that was refused, not the new one now in the field.
        dialogs.showMessageDlgOK(TextImporter::GetLangTextbyId("00642"), number, Qt::AlignCenter);
        return;
    }
    // Success is reported even if the editor has moved on, but the editor is closed only when the
    // answer belongs to the opening still on screen.
    dialogs.showMessageDlgOK(TextImporter::GetLangTextbyId("00493"));
    if (current && SolkMain::Get().panelEditMember->shown())
        onCancelClick();
}

// Also the way out after a successful save. With the customer list underneath, Init reloads it,
// because loading one customer had reduced ArRec to that record.
void EditMemberMain::onCancelClick() {
    Consts::CurrentMember = QString();
    SolkMain& main = SolkMain::Get();
    const bool overList = main.panelCustomer->shown();
    if (overList)
        ARDSMgr::Get().Init();
    // The mode given to returnTo() applies only when the list is still open below; otherwise the
    // mode goes back to idle.
    main.onbtnEditMemberQuitClick(overList ? m_backMode : WorkStatus::Wk_idle);
}

void EditMemberMain::onSelectLogoClick() {
    SolkMain::Get().onbtnSetLogoClick();
}
