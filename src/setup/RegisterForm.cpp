/*
 * Runs sign-up and password recovery by mailed code, two flows that meet in one verification
 * panel. Each flow checks its fields, asks the server to mail a code and hands the answer to
 * onMailRequested, which opens that panel. onVerifyConfirmClick then picks registerAccount or
 * resetPassword by whether the registration panel is showing. The name and address are read from
 * the fields again at that moment, in the same letter case as in the mail request. Registration
 * captions and agreement follow two language toggles, while the recovery texts use the
 * application's language.
 */
#include "RegisterForm.h"

#include "core/Common.h"
#include "core/Consts.h"
#include "core/LanguageTexts.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// The registration panel's captions in the language that the toggles choose.
struct Captions {
    // Not a caption but the language code that licenseText appends to LicensePath.
    const char* license;
    QString title, userName, email, accept, registration, quit, passwordSetup, passwordConfirm;
};

// Traditional Chinese wins when both flags are set, and simplified Chinese is the answer when
// neither is. The sets are static, so the returned reference stays valid after the call.
const Captions& captionsFor(bool chinese, bool english) {
    static const Captions traditional = {"zh-tw",   u"新用戶註冊"_s, u"用戶名稱"_s,
                                         u"郵箱"_s, u"同意並接受"_s, u"註冊登記"_s,
                                         u"退出"_s, u"密碼"_s,       u"確認密碼"_s};
    static const Captions inEnglish = {"en",
                                       u"New User Registration"_s,
                                       u"User Name"_s,
                                       u"Email"_s,
                                       u"Agree and Accept"_s,
                                       u"Registration"_s,
                                       u"Quit"_s,
                                       u"Password"_s,
                                       u"Confirm"_s};
    static const Captions simplified = {"zh-cn",   u"新用户注册"_s, u"用户名称"_s,
                                        u"邮箱"_s, u"同意并接受"_s, u"注册登记"_s,
                                        u"退出"_s, u"密码"_s,       u"确认密码"_s};
    if (chinese)
        return traditional;
    return english ? inEnglish : simplified;
}

void show(const char* id, double seconds) {
    MessageDlgs::instance().showMessageDlg(LanguageTexts::byId(id), seconds);
}

// The answer of a name or address check: greater than 0 means yes. A failed check is a no.
bool checkSaysYes(const QString& command, const Form& form) {
    bool number = false;
    // The whole trimmed answer must be a number: "2" is a yes and "0" a no. An error text fails
    // the conversion, which leaves `number` false.
    const qlonglong found =
        SaleDSMgr::Get().CallRequestMain(command, form).trimmed().toLongLong(&number);
    return number && found > 0;
}

} // namespace

RegisterForm::RegisterForm() {
    // The fields that focusOn releases. A new input field on these panels has to be added here, or
    // it keeps its focus when another one takes it.
    m_fields = {TxRegUserName,    TxRegEmail,    TxPasswordSetup,       TxPasswordConfirm,
                TxGetPwdUserName, TxGetPwdEmail, TxGetPwdPasswordSetup, TxGetPwdPasswordConfirm,
                TxVerifyConfirm};
    for (InputField* password :
         {TxPasswordSetup, TxPasswordConfirm, TxGetPwdPasswordSetup, TxGetPwdPasswordConfirm})
        password->setPasswordMode(true);
    PnlShowVerify->hide();

    SendRegisterLetter->addAction([this] { onSendRegisterEmail(); });
    SendForgetPwdLetter->addAction([this] { onSendGetPwdClick(); });
    BtnVerifyConfirm->addAction([this] { onVerifyConfirmClick(); });
    BtnVerifyQuit->addAction([this] { onVerifyQuitClick(); });
    BtnRegisterQuit->addAction([this] { onRegisterQuitClick(); });
    BtnGetQuit->addAction([this] { onGetQuitClick(); });
    connect(TogChinese, &Toggle::toggled, this, &RegisterForm::onChangeLocalLanguage);
    connect(TogEnglish, &Toggle::toggled, this, &RegisterForm::onChangeLocalLanguage);
    connect(TxRegEmail, &InputField::editEnded, this, &RegisterForm::onEmailExit);

    for (InputField* field : {TxRegUserName, TxRegEmail, TxPasswordSetup, TxPasswordConfirm})
        field->setText({});

    // The agreement opens in the application's language.
    TogChinese->setOn(Consts::AppCurrentLanguage == u"zh-tw"_s);
    TogEnglish->setOn(Consts::AppCurrentLanguage == u"en"_s);
    TogChinese->setCaption(LanguageTexts::byId("00903"));
    TogEnglish->setCaption(LanguageTexts::byId("00904"));
    LanguageTexts::follow(LaVerifyTitle, u"00900"_s);
    LanguageTexts::follow(LaVerifyCode, u"00901"_s);
    LanguageTexts::follow(LaShowPassword, u"00910"_s);
    LanguageTexts::follow(LaHidePassword, u"00911"_s);
    LanguageTexts::follow(BtnVerifyConfirm, u"00902"_s);
    LanguageTexts::follow(BtnVerifyQuit, u"00066"_s);
    // Called directly because both toggles are off for simplified Chinese, and the captions and
    // agreement must be filled in that case too.
    onChangeLocalLanguage();
}

QString RegisterForm::licenseText(const QString& code) {
    const QString name = LicensePath + code;
    // For "en" this tries ":/Licenses/License_en" and then the same name with ".txt"; the first
    // that opens wins.
    for (const QString& candidate : {name, QString(name + u".txt"_s)}) {
        QFile file(u":/"_s + candidate);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return {};
}

void RegisterForm::focusOn(InputField* field) {
    // The others let go before `field` takes the focus. The list spans both flows, because they
    // share the verification field.
    for (InputField* other : std::as_const(m_fields)) {
        if (other != field)
            other->setFocused(false);
    }
    field->focus();
}

void RegisterForm::GetRequest(const QString& command, const Form& form,
                              std::function<void(const FinishedRequest&)> done) {
    // The answer reaches the caller through `done` alone, so code placed after a call to
    // GetRequest must not count on it.
    RequestFrame::Get().requestThen(Routine::RegisterForm, command, form, this, std::move(done));
}

void RegisterForm::setupLicense() {
    TxLicense->setText(licenseText(Consts::AppCurrentLanguage));
    focusOn(TxRegUserName);
    onChangeLocalLanguage();
}

void RegisterForm::setupGetPwd() {
    focusOn(TxGetPwdUserName);
    // These texts are looked up once per call, so a change of language shows here only after
    // setupGetPwd runs again.
    LaPwdUserName->setText(LanguageTexts::byId("00136"));
    LaPwdEmail->setText(LanguageTexts::byId("00205"));
    LaPwdAccept->setText(LanguageTexts::byId("00128"));
    LaPwdQuit->setText(LanguageTexts::byId("00066"));
    LaPwdTitle->setText(LanguageTexts::byId("00128"));
    LaPwdPasswordSetup->setText(LanguageTexts::byId("00051"));
    LaPwdPasswordConfirm->setText(LanguageTexts::byId("00052"));
    // The buttons copy their captions from the labels, so the labels have to be set first.
    SendForgetPwdLetter->setCaption(LaPwdAccept->text());
    BtnGetQuit->setCaption(LaPwdQuit->text());
}

// Refills the registration panel from the two toggles. A language without a packaged agreement
// leaves the agreement empty, while the captions still change.
void RegisterForm::onChangeLocalLanguage() {
    const Captions& captions = captionsFor(TogChinese->isOn(), TogEnglish->isOn());
    TxLicense->setText(licenseText(QString::fromLatin1(captions.license)));
    LaTitle->setText(captions.title);
    LaUserName->setText(captions.userName);
    LaEmail->setText(captions.email);
    LaAccept->setText(captions.accept);
    LaRegister->setText(captions.registration);
    LaQuit->setText(captions.quit);
    LaPasswordSetup->setText(captions.passwordSetup);
    LaPasswordConfirm->setText(captions.passwordConfirm);
    SendRegisterLetter->setCaption(captions.registration);
    BtnRegisterQuit->setCaption(captions.quit);
}

void RegisterForm::onSendRegisterEmail() {
    // Emptied before the checks, so a code typed for an earlier mail is gone even when this
    // attempt is turned down.
    TxVerifyConfirm->setText({});
    if (!TogAgree->isOn()) {
        show("00120", 2.5);
        return;
    }
    // The rows are tried from the top and the first failing one is reported. With an empty
    // password and "x" as confirmation, both of the last rows fail, but the user sees "00061" and
    // not the mismatch "00064".
    const struct {
        bool failing;
        const char* text;
        InputField* focus;
    } checks[] = {
        {TxRegUserName->text().isEmpty(), "00057", TxRegUserName},
        {TxRegEmail->text().isEmpty(), "00126", TxRegEmail},
        {TxPasswordSetup->text().isEmpty(), "00061", TxPasswordSetup},
        {TxPasswordSetup->text() != TxPasswordConfirm->text(), "00064", TxPasswordSetup},
    };
    for (const auto& check : checks) {
        if (check.failing) {
            show(check.text, 2);
            focusOn(check.focus);
            return;
        }
    }
    // registerAccount changes the case in the same way, so "Ann" is checked, mailed and registered
    // as "ANN". Both places have to change together.
    const QString name = TxRegUserName->text().toUpper();
    const QString email = TxRegEmail->text().toLower();
    // A check that could not be made counts as "not taken" here. The flow then goes on, and a
    // duplicate is left to the server's refusal, handled in onMailRequested.
    if (checkSaysYes(u"checkcustomername"_s, {{u"name"_s, name}})) {
        show("00130", 2);
        focusOn(TxRegUserName);
        return;
    }
    if (checkSaysYes(u"checkcustomeremail"_s, {{u"email"_s, email}})) {
        show("00127", 2);
        focusOn(TxRegEmail);
        return;
    }

    // Same precedence as captionsFor, so the mail is asked for in the language that the panel
    // shows.
    const QString lang = TogChinese->isOn() ? u"tw"_s : TogEnglish->isOn() ? u"en"_s : u"cn"_s;
    // Shown before the answer is in. onMailRequested hides it again when the name or address is
    // refused.
    PnlShowVerify->show();
    // Drawn before the request, because the form below carries its value.
    VerifiCode = Common::GetRandomString(6);
    GetRequest(u"sendregistermail"_s,
               {{u"mailto"_s, email},
                {u"lang"_s, lang},
                {u"verificode"_s, VerifiCode},
                {u"username"_s, name}},
               [this](const FinishedRequest& request) { onMailRequested(request, TxRegEmail); });
}

void RegisterForm::onSendGetPwdClick() {
    const QString name = TxGetPwdUserName->text().toUpper();
    const QString email = TxGetPwdEmail->text().toLower();
    // Returns nothing, which lets each check below report and leave in a single `return
    // fail(...)`.
    const auto fail = [this](const char* text, InputField* focus) {
        show(text, 2);
        focusOn(focus);
    };
    if (name.isEmpty())
        return fail("00057", TxGetPwdUserName);
    if (email.isEmpty())
        return fail("00126", TxGetPwdEmail);
    // Here a check that could not be made stops the flow, because only a clear yes lets it pass.
    // Registration asks the opposite question, where the same failure lets the user continue.
    if (!checkSaysYes(u"checkvendornameandemail"_s, {{u"name"_s, name}, {u"email"_s, email}}))
        return fail("00132", TxGetPwdUserName);
    if (TxGetPwdPasswordSetup->text().isEmpty())
        return fail("00061", TxGetPwdPasswordSetup);
    if (TxGetPwdPasswordSetup->text() != TxGetPwdPasswordConfirm->text())
        return fail("00064", TxGetPwdPasswordSetup);

    // Recovery has no language toggles, so the mail follows the application's language; anything
    // but "zh-tw" and "en" becomes "cn".
    const QString& language = Consts::AppCurrentLanguage;
    const QString lang = language == u"zh-tw"_s ? u"tw"_s : language == u"en"_s ? u"en"_s : u"cn"_s;
    VerifiCode = Common::GetRandomString(6);
    // The verification panel is not opened here, unlike in registration; onMailRequested shows it
    // once the request has passed.
    GetRequest(u"sendgetpwdmail"_s,
               {{u"mailto"_s, email},
                {u"lang"_s, lang},
                {u"verificode"_s, VerifiCode},
                {u"username"_s, name}},
               [this](const FinishedRequest& request) { onMailRequested(request, TxGetPwdEmail); });
}

void RegisterForm::onMailRequested(const FinishedRequest& request, InputField* email) {
    // The server refuses an address that is no plain address, and a name or address taken
    // since the checks; the fields are to be changed before a new mail.
    const bool badAddress = request.status == 400;
    const bool taken = SaleDSMgr::accountRefusal(request) == u"taken"_s;
    if (badAddress || taken) {
        PnlShowVerify->hide();
        show(badAddress ? "00913" : "00906", 3);
        focusOn(badAddress ? email : TxRegUserName);
        return;
    }
    // The server could not hand the mail on; an earlier code stays good.
    if (request.status == 502) {
        show("00912", 3);
        return;
    }
    // Comes after the cases above, so that those keep their own messages. Nothing is opened or
    // cleared when the request does not pass.
    if (!SaleDSMgr::accountRequestPasses(request))
        return;
    // Cleared only for an accepted request. After the 502 return above, a code already typed stays
    // in the field.
    TxVerifyConfirm->setText({});
    PnlShowVerify->show();
    focusOn(TxVerifyConfirm);
    show("00129", 2);
}

void RegisterForm::onVerifyConfirmClick() {
    // The server compares the code; an empty one is not worth asking about.
    const QString code = TxVerifyConfirm->text();
    if (code.isEmpty()) {
        show("00123", 2.5);
        return;
    }
    // The shared panel does not store which flow opened it. The registration panel must therefore
    // still be showing when its code is confirmed, or the code goes to resetPassword.
    if (MainProgram::Get().panelRegister->shown())
        registerAccount(code);
    else
        resetPassword(code);
}

void RegisterForm::registerAccount(const QString& code) {
    // Converted once and used both for the account and for the admin salesman below, so the two
    // get the same password.
    const QString password = Common::LockPass(TxPasswordSetup->text());
    SaleDSMgr& sale = SaleDSMgr::Get();
    switch (sale.HttpCallRegister(TxRegUserName->text().toUpper(), password,
                                  TxRegEmail->text().toLower(), code)) {
    // The verification panel stays open, so the code can be corrected and confirmed again without
    // a new mail.
    case SaleDSMgr::AccountAnswer::CodeRefused:
        show("00123", 2.5);
        return;
    case SaleDSMgr::AccountAnswer::Taken:
        // Another name or address is needed, and then a new mail.
        PnlShowVerify->hide();
        focusOn(TxRegUserName);
        return;
    case SaleDSMgr::AccountAnswer::Failed:
        return;
    case SaleDSMgr::AccountAnswer::Done:
        break;
    }
    PnlShowVerify->hide();
    // Seeding the admin salesman and the images has to come before the token is cleared below, and
    // only a finished registration gets this far.
    sale.HttpAddSalemanAdmin(password);
    SolkMain::Get().InitAllImages();
    // The registration token served the seeding steps only.
    Consts::user_token.clear();
    MainProgram::Get().panelRegister->hide();
}

// Both panels close only on Done. A refused code is reported here, and any other answer leaves the
// panels and fields as they are for another try.
void RegisterForm::resetPassword(const QString& code) {
    const SaleDSMgr::AccountAnswer answer = SaleDSMgr::Get().ResetPwdHttp(
        TxGetPwdUserName->text().toUpper(), Common::LockPass(TxGetPwdPasswordSetup->text()),
        TxGetPwdEmail->text().toLower(), code);
    if (answer == SaleDSMgr::AccountAnswer::CodeRefused) {
        show("00123", 2.5);
        return;
    }
    if (answer != SaleDSMgr::AccountAnswer::Done)
        return;
    PnlShowVerify->hide();
    MainProgram::Get().panelForgetPwd->hide();
}

void RegisterForm::onVerifyQuitClick() {
    // The panel underneath and its fields stay, so a new mail can be asked for without typing
    // everything again.
    PnlShowVerify->hide();
}

void RegisterForm::onRegisterQuitClick() {
    MainProgram::Get().panelRegister->hide();
}

void RegisterForm::onGetQuitClick() {
    MainProgram::Get().panelForgetPwd->hide();
}

void RegisterForm::onEmailExit() {
    // The name comes first: leaving the address while both are empty leads to the name field. With
    // both filled, the focus is left alone.
    if (TxRegUserName->text().isEmpty())
        focusOn(TxRegUserName);
    else if (TxRegEmail->text().isEmpty())
        focusOn(TxRegEmail);
}
