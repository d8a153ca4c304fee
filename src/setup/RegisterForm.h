#pragma once

#include "core/FinishedRequest.h"
#include "core/Registry.h"
#include "ui/Controls.h"

#include <QObject>
#include <functional>

// The registration and password recovery panels of the login screen, and the verification
// panel that both share. The login screen holds the two panels themselves.
class RegisterForm : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(RegisterForm)

    SOLK_CONTROL(InputField, TxRegUserName)
    SOLK_CONTROL(InputField, TxRegEmail)
    SOLK_CONTROL(InputField, TxPasswordSetup)
    SOLK_CONTROL(InputField, TxPasswordConfirm)
    SOLK_CONTROL(Toggle, TogChinese)
    SOLK_CONTROL(Toggle, TogEnglish)
    SOLK_CONTROL(Toggle, TogAgree)
    SOLK_CONTROL(ScrollText, TxLicense)
    SOLK_CONTROL(Label, LaTitle)
    SOLK_CONTROL(Label, LaUserName)
    SOLK_CONTROL(Label, LaEmail)
    SOLK_CONTROL(Label, LaAccept)
    SOLK_CONTROL(Label, LaQuit)
    SOLK_CONTROL(Label, LaRegister)
    SOLK_CONTROL(Label, LaPasswordSetup)
    SOLK_CONTROL(Label, LaPasswordConfirm)

    SOLK_CONTROL(InputField, TxGetPwdUserName)
    SOLK_CONTROL(InputField, TxGetPwdEmail)
    SOLK_CONTROL(InputField, TxGetPwdPasswordSetup)
    SOLK_CONTROL(InputField, TxGetPwdPasswordConfirm)
    SOLK_CONTROL(Label, LaPwdUserName)
    SOLK_CONTROL(Label, LaPwdEmail)
    SOLK_CONTROL(Label, LaPwdAccept)
    SOLK_CONTROL(Label, LaPwdQuit)
    SOLK_CONTROL(Label, LaPwdTitle)
    SOLK_CONTROL(Label, LaPwdPasswordSetup)
    SOLK_CONTROL(Label, LaPwdPasswordConfirm)

    SOLK_CONTROL(Panel, PnlShowVerify)
    SOLK_CONTROL(InputField, TxVerifyConfirm)
    SOLK_CONTROL(Label, LaVerifyTitle)
    SOLK_CONTROL(Label, LaVerifyCode)
    SOLK_CONTROL(Label, LaShowPassword)
    SOLK_CONTROL(Label, LaHidePassword)

    SOLK_CONTROL(Button, SendRegisterLetter)
    SOLK_CONTROL(Button, SendForgetPwdLetter)
    SOLK_CONTROL(Button, BtnVerifyConfirm)
    SOLK_CONTROL(Button, BtnVerifyQuit)
    SOLK_CONTROL(Button, BtnRegisterQuit)
    SOLK_CONTROL(Button, BtnGetQuit)

public:
    static inline const QString LicensePath = QStringLiteral("Licenses/License_");
    // The code asked for last; the server keeps its own and is the one that checks it.
    QString VerifiCode;

    RegisterForm();

    void setupLicense();
    void setupGetPwd();
    void onChangeLocalLanguage();
    void onSendRegisterEmail();
    void onSendGetPwdClick();
    void onVerifyConfirmClick();
    void onVerifyQuitClick();
    void onRegisterQuitClick();
    void onGetQuitClick();
    void onEmailExit();

    // The packaged agreement of a language code ("zh-tw", "en", "zh-cn"); empty when missing.
    static QString licenseText(const QString& code);
    // Waiting task without common fields; `done` runs when the answer is in.
    void GetRequest(const QString& command, const Form& form,
                    std::function<void(const FinishedRequest&)> done);

private:
    // Moves the focus to `field` alone among the fields of the three panels.
    void focusOn(InputField* field);
    // The mail has been asked for: the code is to be typed in the verification panel.
    void onMailRequested(const FinishedRequest& request, InputField* email);
    void registerAccount(const QString& code);
    void resetPassword(const QString& code);
    QList<InputField*> m_fields;
};
