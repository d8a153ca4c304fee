#pragma once

#include "Registry.h"
#include "Scheduler.h"
#include "ui/Controls.h"

#include <QObject>

// The login screen.
class MainProgram : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(MainProgram)

    SOLK_CONTROL(InputField, LoginVendortext)
    SOLK_CONTROL(InputField, LoginSaletext)
    SOLK_CONTROL(InputField, LoginPwdtext)
    SOLK_CONTROL(Toggle, SaveLoginPwd)
    SOLK_CONTROL(Button, btnLogin)
    SOLK_CONTROL(Button, btnQuit)
    SOLK_CONTROL(Button, btnRegister)
    SOLK_CONTROL(Button, btnForgetPwd)
    SOLK_CONTROL(Button, btnRegisterQuit)
    SOLK_CONTROL(Button, btnForgetPwdQuit)
    SOLK_CONTROL(Panel, panelRegister)
    SOLK_CONTROL(Panel, panelForgetPwd)
    SOLK_CONTROL(Label, TxforComp)
    SOLK_CONTROL(Label, LaVendor)
    SOLK_CONTROL(Label, LaSale)
    SOLK_CONTROL(Label, LaPwd)
    SOLK_CONTROL(Label, LaRemember)
    SOLK_CONTROL(Label, LaSubtitle)

public:
    static inline const QString TintYellow = QStringLiteral("#ffff3d");

    MainProgram();

    // The steps taken when the login screen is created.
    void Start();

    void OnLoginClick();
    void OnPwdreturn();
    void OnVendorReturn();
    void OnLoginPwdValChanged(const QString& text);
    void ButtonQuit();
    bool checkInternet();
    void onRegisterClick();
    void onRegisterQuitClick();
    void onForgetPwdClick();
    void onForgetPwdQuitClick();

    // Revokes the signed-in salesman's token on the server; a failure is only logged.
    void HttpLogout();
    // The server refused `token`: when it is the signed-in salesman's, he is signed out and
    // asked to sign in again, with the login fields as they were.
    void onTokenRefused(const QString& token);

signals:
    // The registration panel opened: its agreement and captions are to be set up.
    void registerPanelOpened();
    // The recovery panel opened: its captions are to be set up.
    void forgetPwdPanelOpened();

private:
    void rememberLogin();
    void restoreRememberedLogin();
    Scheduler::Handle m_networkCheck;
};
