/*
 * Drives the login screen: it restores the remembered fields, watches the connection, checks the
 * entries and hands over to SaleDSMgr::Init(). The password travels through Consts::CurrentPwd
 * rather than the field, and vendor and salesman are put into Consts in upper case before Init()
 * is called. The constructor wires the buttons and fields; Start() then sets the texts and the
 * remembered values. HttpLogout() and onTokenRefused() cover the end of a session, by choice or
 * because the server no longer takes the token.
 */
#include "MainProgram.h"

#include "AppConfig.h"
#include "Consts.h"
#include "LanguageTexts.h"
#include "Log.h"
#include "MessageDlgs.h"
#include "Platform.h"
#include "RequestFrame.h"
#include "SaleDSMgr.h"
#include "SolkMain.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// The first two keys belong to AppConfig, keyPwd to the platform's credential store. Renaming one
// loses what was remembered under it.
const QString keyVendor = u"SaveLoginVendor"_s;
const QString keySale = u"SaveLoginSale"_s;
const QString keyPwd = u"SaveLoginPwd"_s;
} // namespace

MainProgram::MainProgram() {
    LoginPwdtext->setPasswordMode(true);
    panelRegister->hide();
    panelForgetPwd->hide();
    btnLogin->addAction([this] { OnLoginClick(); });
    btnQuit->addAction([this] { ButtonQuit(); });
    btnRegister->addAction([this] { onRegisterClick(); });
    btnRegisterQuit->addAction([this] { onRegisterQuitClick(); });
    btnForgetPwd->addAction([this] { onForgetPwdClick(); });
    btnForgetPwdQuit->addAction([this] { onForgetPwdQuitClick(); });
    connect(LoginPwdtext, &InputField::edited, this, &MainProgram::OnLoginPwdValChanged);
    connect(LoginPwdtext, &InputField::returned, this, &MainProgram::OnPwdreturn);
    connect(LoginVendortext, &InputField::returned, this, &MainProgram::OnVendorReturn);
}

void MainProgram::Start() {
    TxforComp->setText(u"for TOLV"_s);
    // New vendors register here, and a forgotten password is recovered here.
    btnRegister->show();
    btnForgetPwd->show();
    Consts::SystemDate = Scheduler::instance().currentDateTime();

    checkInternet();
    // Cancelled first, so that a second Start() does not leave two checks running side by side.
    m_networkCheck.cancel();
    m_networkCheck = Scheduler::instance().every(3, [this] { checkInternet(); });

    LanguageTexts::follow(LaVendor, u"00300"_s);
    LanguageTexts::follow(LaSale, u"00301"_s);
    LanguageTexts::follow(LaPwd, u"00302"_s);
    LanguageTexts::follow(LaRemember, u"00303"_s);
    LanguageTexts::follow(LaSubtitle, u"00308"_s);
    LanguageTexts::follow(btnLogin, u"00304"_s);
    LanguageTexts::follow(btnQuit, u"00305"_s);
    LanguageTexts::follow(btnRegister, u"00306"_s);
    LanguageTexts::follow(btnForgetPwd, u"00307"_s);
    LanguageTexts::relabel();

    restoreRememberedLogin();
    LoginVendortext->focus();
    LoginVendortext->setTint(TintYellow);
}

void MainProgram::restoreRememberedLogin() {
    const QString vendor = AppConfig::text(keyVendor);
    // The remembered vendor doubles as the saved state of the toggle: rememberLogin() stores an
    // empty vendor when the toggle is off.
    SaveLoginPwd->setOn(!vendor.isEmpty());
    if (!SaveLoginPwd->isOn())
        return;
    LoginVendortext->setText(vendor);
    const QString sale = AppConfig::text(keySale);
    LoginSaletext->setText(sale);
    Consts::CurrentSaleNo = sale;
    const QString password = Platform::Get().credentials().read(keyPwd);
    // OnLoginClick() tests this copy and not the field, so it is filled here for a user who logs
    // in without typing.
    Consts::CurrentPwd = password;
    LoginPwdtext->setText(password);
}

bool MainProgram::checkInternet() {
    if (Platform::Get().reachability().online())
        return true;
    MessageDlgs::instance().showMessageDlg(LanguageTexts::byId("00054"), 2);
    return false;
}

void MainProgram::OnLoginPwdValChanged(const QString& typed) {
    // Text that begins with an asterisk leaves CurrentPwd as it was.
    if (!typed.startsWith(u'*'))
        Consts::CurrentPwd = typed;
}

void MainProgram::OnVendorReturn() {
    MessageDlgs::instance().HideMessageDlg();
    if (LoginVendortext->text().isEmpty())
        LoginVendortext->focus();
    else
        LoginPwdtext->focus();
}

void MainProgram::OnPwdreturn() {
    MessageDlgs::instance().HideMessageDlg();
    if (LoginPwdtext->text().isEmpty()) {
        MessageDlgs::instance().showMessageDlg(LanguageTexts::byId("00061"), 1);
        return;
    }
    Consts::CurrentPwd = LoginPwdtext->text();
    LoginPwdtext->focus();
    OnLoginClick();
}

// With the toggle off, empty text is written over all three values, so switching it off also
// forgets the login remembered before.
void MainProgram::rememberLogin() {
    const bool remember = SaveLoginPwd->isOn();
    AppConfig::setValue(keyVendor, remember ? LoginVendortext->text().toUpper() : QString());
    AppConfig::setValue(keySale, remember ? LoginSaletext->text().toUpper() : QString());
    Platform::Get().credentials().write(keyPwd, remember ? Consts::CurrentPwd : QString());
}

void MainProgram::OnLoginClick() {
    if (!checkInternet())
        return;
    // Saved before the entries are checked, so they are remembered even when the login stops at
    // the message below.
    rememberLogin();
    if (LoginVendortext->text().isEmpty() || LoginSaletext->text().isEmpty() ||
        Consts::CurrentPwd.isEmpty()) {
        MessageDlgs::instance().showMessageDlg(LanguageTexts::byId("00062"), 2);
        return;
    }
    Consts::CurrentVendorName = LoginVendortext->text().toUpper();
    // OfflineCopy keys its rows by this value with a case-sensitive comparison, so one salesman
    // must not appear as both "s01" and "S01".
    Consts::CurrentSaleNo = LoginSaletext->text().toUpper();
    SaleDSMgr::Get().Init();
}

void MainProgram::ButtonQuit() {
    Platform::Get().endApplication();
}

void MainProgram::onRegisterClick() {
    panelRegister->show();
    emit registerPanelOpened();
}

void MainProgram::onRegisterQuitClick() {
    panelRegister->hide();
}

void MainProgram::onForgetPwdClick() {
    panelForgetPwd->show();
    emit forgetPwdPanelOpened();
}

void MainProgram::onForgetPwdQuitClick() {
    panelForgetPwd->hide();
}

void MainProgram::HttpLogout() {
    // The form copies the vendor and the token at the call, so clearing them in Consts afterwards
    // does not change what it holds.
    RequestFrame::Get().postThen(
        u"logout"_s, {{u"vendor"_s, Consts::CurrentVendor}, {u"api_token"_s, Consts::user_token}},
        this, [](const FinishedRequest& request) {
            if (request.failed())
                qCWarning(lcRequest).noquote() << "logout failed:" << request.errorText;
        });
}

void MainProgram::onTokenRefused(const QString& token) {
    // A refusal can arrive late, after a sign-out or a new sign-in with another token, and must
    // not end the session that is running then.
    if (!Consts::isLogined || token != Consts::user_token)
        return;
    SolkMain::Get().signOut();
    LoginPwdtext->focus();
    MessageDlgs::instance().showMessageDlgOK(LanguageTexts::byId("00790"), Qt::AlignCenter);
}
