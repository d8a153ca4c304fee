/*
 * Tests registering a new vendor and recovering a password, from the typed fields to the requests
 * the server receives. Registration bundles a scripted server, the started application and the two
 * forms, and every test here builds its own. Both flows run alike: fill the panel, ask for a mail,
 * wait for message 00129, then confirm a code, which leads to "register" or "resetpwd". Tests
 * change single answers of the server before the step that asks for them and then compare
 * commands, parameters, panels, focus and messages. Message times run on the application's
 * scheduler, which the tests advance by hand; the last test repeats the main steps with taps on
 * the real QML screens.
 */
#include "ScriptedServer.h"
#include "TestApp.h"
#include "app/AppStart.h"
#include "content/PictureCache.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "setup/RegisterForm.h"

#include <QFileInfo>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The answer of a successful registration. It must stay one flat object ending in a brace, since
// seedPicturesGoToTheAnsweredFolder cuts off the last character to add a key.
const QString registered = uR"({"status":"1","number":"000042","regtoken":"reg-7f3a"})"_s;
// Both "register" and "resetpwd" are answered with this, as the two flows treat a refused code
// alike.
const QString codeRefused = uR"({"status":"0","error":"verificode"})"_s;

// Keeps the order of arrival and repeats, so comparing the list proves both which requests were
// sent and that no others were.
QStringList commandsOf(const ScriptedServer& server) {
    QStringList commands;
    for (const auto& request : server.requests)
        commands.append(request.command);
    return commands;
}

// The login screen started, with the answers of a server where the name and address are free.
struct Registration {
    // Members are initialised in the order they are declared, and this order matters: the server
    // exists before the app that points to it, the app is started by the next member, and only
    // then are the forms fetched. Destruction runs the other way round, so the server outlives the
    // app.
    ScriptedServer server;
    TestApp app{&server};
    // Exists to run app.start() between two member initialisers; the constructor's body would be
    // too late for the references below.
    struct Started {
        explicit Started(TestApp& app) { app.start(); }
    } started{app};
    RegisterForm& form = RegisterForm::Get();
    MainProgram& login = MainProgram::Get();

    // Answers for a run without obstacles. For the two customer checks "0" means not taken, while
    // for the name and address pair "1" means that they belong together. A test that needs another
    // outcome calls answer() again for that command afterwards.
    Registration() {
        server.answer(u"checkcustomername"_s, u"0"_s);
        server.answer(u"checkcustomeremail"_s, u"0"_s);
        server.answer(u"checkvendornameandemail"_s, u"1"_s);
        server.answer(u"sendregistermail"_s, uR"({"status":"1"})"_s);
        server.answer(u"sendgetpwdmail"_s, uR"({"status":"1"})"_s);
        server.answer(u"getmaxvendor"_s, u"000041"_s);
        server.answer(u"register"_s, registered);
        server.answer(u"addcustsalemanadmin"_s, uR"({"status":"1"})"_s);
        server.answer(u"requpdateadv"_s, u"1"_s);
        server.answer(u"requpdatelogo"_s, u"1"_s);
        server.answer(u"/public/uploadImage.php"_s, u"OK"_s);
        server.answer(u"resetpwd"_s, u"1"_s);
    }

    // Opens the panel with its button before typing, as a user would. The agreement is set
    // explicitly either way, so it doesn't depend on how the panel opens.
    void fillRegistration(const QString& name, const QString& email, const QString& password,
                          const QString& confirm, bool agree) {
        login.btnRegister->click();
        form.TxRegUserName->setText(name);
        form.TxRegEmail->setText(email);
        form.TxPasswordSetup->setText(password);
        form.TxPasswordConfirm->setText(confirm);
        form.TogAgree->setOn(agree);
    }
    void fillRecovery(const QString& name, const QString& email, const QString& password,
                      const QString& confirm) {
        login.btnForgetPwd->click();
        form.TxGetPwdUserName->setText(name);
        form.TxGetPwdEmail->setText(email);
        form.TxGetPwdPasswordSetup->setText(password);
        form.TxGetPwdPasswordConfirm->setText(confirm);
    }
    // The mail asked for and its answer in: the code can be typed.
    void mailSent(const QString& command) {
        // Two waits, because the request reaching the server does not yet mean that the client has
        // handled the answer. Message 00129 marks that point.
        QVERIFY(server.waitFor(command));
        QVERIFY(TestApp::waitUntil([] { return TestApp::messageShows("00129"); }));
    }
    // Registration and recovery share this field and button; which request follows depends on the
    // mail asked for before.
    void confirm(const QString& code) {
        form.TxVerifyConfirm->setText(code);
        form.BtnVerifyConfirm->click();
    }
    // The message `id` shows for `seconds`, not longer.
    void showsFor(const char* id, double seconds) {
        // On failure the text reports what the dialog holds and whether it is shown, which tells a
        // wrong message from a missing one.
        QVERIFY2(TestApp::messageShows(id),
                 qPrintable(MessageDlgs::instance().TextMsg->text() + u" shown "_s +
                            QString::number(MessageDlgs::instance().MessageDlg->shown())));
        // Brackets the end of the display time: for 2.5 seconds the message must still be there at
        // 2.4 and be gone at 2.6. The clock is the scheduler's, so no real time passes, but other
        // timers due by then run as well.
        app.scheduler->advance(seconds - 0.1);
        QVERIFY(TestApp::messageShows(id));
        app.scheduler->advance(0.2);
        QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
    }
    // The only focused field of the form is the one named.
    void focusIs(const QString& name) {
        // Goes through all input fields instead of just the named one, so a second field that kept
        // its focus fails the check too.
        for (InputField* field : form.findChildren<InputField*>())
            QCOMPARE(field->focused(), field->objectName() == name);
    }
};

// Searches the visual tree.
QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    // Depth first, and the first match wins. It follows childItems() because an item's visual
    // parent need not be its QObject parent, so findChild() could miss items that are on the
    // screen. The result is null if no item has the name.
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

class RegisterFormTest : public QObject {
    Q_OBJECT
private slots:
    // Each panel opens with the focus in its first field and closes with its own quit button,
    // without a request being needed.
    void loginScreenOffersBothPanels() {
        Registration r;
        QVERIFY(r.login.btnRegister->shown());
        QVERIFY(r.login.btnForgetPwd->shown());

        r.login.btnRegister->click();
        QVERIFY(r.login.panelRegister->shown());
        r.focusIs(u"TxRegUserName"_s);
        r.form.BtnRegisterQuit->click();
        QVERIFY(!r.login.panelRegister->shown());

        r.login.btnForgetPwd->click();
        QVERIFY(r.login.panelForgetPwd->shown());
        r.focusIs(u"TxGetPwdUserName"_s);
        // These captions are compared by text id, because the recovery panel follows the
        // application's language. The registration panel has its own language toggles and is
        // checked against literal texts in registrationMailLanguage.
        QCOMPARE(r.form.LaPwdTitle->text(), TextImporter::GetLangTextbyId(u"00128"_s));
        QCOMPARE(r.form.LaPwdUserName->text(), TextImporter::GetLangTextbyId(u"00136"_s));
        QCOMPARE(r.form.LaPwdEmail->text(), TextImporter::GetLangTextbyId(u"00205"_s));
        QCOMPARE(r.form.LaPwdPasswordSetup->text(), TextImporter::GetLangTextbyId(u"00051"_s));
        QCOMPARE(r.form.LaPwdPasswordConfirm->text(), TextImporter::GetLangTextbyId(u"00052"_s));
        QCOMPARE(r.form.SendForgetPwdLetter->caption(), TextImporter::GetLangTextbyId(u"00128"_s));
        r.form.BtnGetQuit->click();
        QVERIFY(!r.login.panelForgetPwd->shown());
    }

    // The fields are name, address, password and confirmation, in that order. The rows follow the
    // order of the checks, and "sent" lists every request expected, so a row also proves that the
    // checks stop at the first failure. An empty "focus" means that the row does not look at the
    // focus.
    void registrationChecks_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("agree");
        QTest::addColumn<QString>("nameTaken");
        QTest::addColumn<QString>("emailTaken");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("sent");
        const QStringList full = {u"shop"_s, u"a@b.hk"_s, u"pw"_s, u"pw"_s};
        const QStringList none;
        const QStringList checkName = {u"checkcustomername"_s};
        // Name and address are both taken here, yet 00120 is shown and nothing is sent: the
        // agreement is checked before the server is asked.
        QTest::newRow("agreement off")
            << full << false << u"1"_s << u"1"_s << u"00120"_s << 2.5 << QString() << none;
        // The agreement also comes before the checks for empty fields, otherwise 00057 would be
        // shown.
        QTest::newRow("agreement off, all empty")
            << QStringList{u""_s, u""_s, u""_s, u""_s} << false << u"0"_s << u"0"_s << u"00120"_s
            << 2.5 << QString() << none;
        QTest::newRow("name empty")
            << QStringList{u""_s, u"a@b.hk"_s, u"pw"_s, u"pw"_s} << true << u"0"_s << u"0"_s
            << u"00057"_s << 2.0 << u"TxRegUserName"_s << none;
        QTest::newRow("e-mail empty")
            << QStringList{u"shop"_s, u""_s, u"pw"_s, u"pw"_s} << true << u"0"_s << u"0"_s
            << u"00126"_s << 2.0 << u"TxRegEmail"_s << none;
        QTest::newRow("password empty")
            << QStringList{u"shop"_s, u"a@b.hk"_s, u""_s, u""_s} << true << u"0"_s << u"0"_s
            << u"00061"_s << 2.0 << u"TxPasswordSetup"_s << none;
        // The two differ in case only, so the comparison has to be case-sensitive.
        QTest::newRow("passwords differ")
            << QStringList{u"shop"_s, u"a@b.hk"_s, u"pw"_s, u"pW"_s} << true << u"0"_s << u"0"_s
            << u"00064"_s << 2.0 << u"TxPasswordSetup"_s << none;
        // The address is not asked about once the name is known to be taken.
        QTest::newRow("name taken") << full << true << u"1"_s << u"0"_s << u"00130"_s << 2.0
                                    << u"TxRegUserName"_s << checkName;
        // The answer is a "3" and not a "1", so anything that tests for exactly "1" would let this
        // address through.
        QTest::newRow("e-mail taken")
            << full << true << u"0"_s << u"3"_s << u"00127"_s << 2.0 << u"TxRegEmail"_s
            << QStringList{u"checkcustomername"_s, u"checkcustomeremail"_s};
    }
    void registrationChecks() {
        QFETCH(QStringList, fields);
        QFETCH(bool, agree);
        QFETCH(QString, nameTaken);
        QFETCH(QString, emailTaken);
        QFETCH(QString, text);
        QFETCH(double, seconds);
        QFETCH(QString, focus);
        QFETCH(QStringList, sent);
        Registration r;
        // Replaces the "0" answers that the Registration constructor has set.
        r.server.answer(u"checkcustomername"_s, nameTaken);
        r.server.answer(u"checkcustomeremail"_s, emailTaken);
        r.fillRegistration(fields[0], fields[1], fields[2], fields[3], agree);
        // A leftover code from an earlier attempt. The send button must clear it even when a check
        // fails, which is verified below.
        r.form.TxVerifyConfirm->setText(u"123456"_s);
        r.form.SendRegisterLetter->click();
        TestApp::settle();

        QCOMPARE(commandsOf(r.server), sent);
        QVERIFY(r.form.TxVerifyConfirm->text().isEmpty());
        QVERIFY(!r.form.PnlShowVerify->shown());
        if (!focus.isEmpty())
            r.focusIs(focus);
        // Comes last because it moves the clock on until the message has gone.
        r.showsFor(text.toLatin1().constData(), seconds);
    }

    // The name goes in upper case, the address in lower case; the toggles choose the language
    // of the captions, the agreement and the mail, traditional Chinese first.
    void registrationMailLanguage_data() {
        // The captions are listed as title, user name, address, accept, register, quit, password
        // and confirmation. The fifth one serves both the register label and the send button.
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("license");
        QTest::addColumn<QStringList>("captions");
        const QStringList traditional = {u"新用戶註冊"_s, u"用戶名稱"_s, u"郵箱"_s, u"同意並接受"_s,
                                         u"註冊登記"_s,   u"退出"_s,     u"密碼"_s, u"確認密碼"_s};
        QTest::newRow("traditional Chinese")
            << true << false << u"tw"_s << u"zh-tw"_s << traditional;
        // With both toggles on, Chinese wins over English.
        QTest::newRow("both on") << true << true << u"tw"_s << u"zh-tw"_s << traditional;
        QTest::newRow("English")
            << false << true << u"en"_s << u"en"_s
            << QStringList{
                   u"New User Registration"_s, u"User Name"_s, u"Email"_s,    u"Agree and Accept"_s,
                   u"Registration"_s,          u"Quit"_s,      u"Password"_s, u"Confirm"_s};
        // With both toggles off the texts are simplified Chinese, so there is no state without a
        // language.
        QTest::newRow("neither") << false << false << u"cn"_s << u"zh-cn"_s
                                 << QStringList{u"新用户注册"_s, u"用户名称"_s, u"邮箱"_s,
                                                u"同意并接受"_s, u"注册登记"_s, u"退出"_s,
                                                u"密码"_s,       u"确认密码"_s};
    }
    void registrationMailLanguage() {
        QFETCH(bool, chinese);
        QFETCH(bool, english);
        QFETCH(QString, lang);
        QFETCH(QString, license);
        QFETCH(QStringList, captions);
        Registration r;
        r.fillRegistration(u"Tavimo Shop"_s, u"Owner@Tavimo.HK"_s, u"pw1"_s, u"pw1"_s, true);
        // The panel opens with toggles that already match the application's language, so each one
        // is flipped only if it differs from the row. English is read after Chinese has been dealt
        // with.
        if (r.form.TogChinese->isOn() != chinese)
            r.form.TogChinese->toggle();
        if (r.form.TogEnglish->isOn() != english)
            r.form.TogEnglish->toggle();

        const RegisterForm& f = r.form;
        QCOMPARE((QStringList{f.LaTitle->text(), f.LaUserName->text(), f.LaEmail->text(),
                              f.LaAccept->text(), f.LaRegister->text(), f.LaQuit->text(),
                              f.LaPasswordSetup->text(), f.LaPasswordConfirm->text()}),
                 captions);
        QCOMPARE(f.SendRegisterLetter->caption(), captions[4]);
        // Checked first, because two empty texts would be equal in the comparison that follows.
        QVERIFY(!f.TxLicense->text().isEmpty());
        QCOMPARE(f.TxLicense->text(), RegisterForm::licenseText(license));

        r.form.SendRegisterLetter->click();
        // The code panel is open as soon as the click returns, before the mail's answer is in. A
        // refusal that comes later may close it again, see mailRefusals.
        QVERIFY(r.form.PnlShowVerify->shown());
        r.mailSent(u"sendregistermail"_s);
        // The check and the mail must use the same spelling: "Tavimo Shop" was typed and "TAVIMO
        // SHOP" goes out in both.
        QCOMPARE(r.server.requestsFor(u"checkcustomername"_s).first().value(u"name"_s),
                 u"TAVIMO SHOP"_s);
        QCOMPARE(r.server.requestsFor(u"checkcustomeremail"_s).first().value(u"email"_s),
                 u"owner@tavimo.hk"_s);
        const auto mail = r.server.requestsFor(u"sendregistermail"_s).first();
        // Names and their order are compared. For "verificode" only its presence is checked, not
        // its value.
        QCOMPARE(mail.names(),
                 (QStringList{u"mailto"_s, u"lang"_s, u"verificode"_s, u"username"_s}));
        QCOMPARE(mail.value(u"mailto"_s), u"owner@tavimo.hk"_s);
        QCOMPARE(mail.value(u"lang"_s), lang);
        QCOMPARE(mail.value(u"username"_s), u"TAVIMO SHOP"_s);
        QVERIFY(r.form.PnlShowVerify->shown());
        r.focusIs(u"TxVerifyConfirm"_s);
        r.showsFor("00129", 2);
    }

    // Unlike registration, recovery asks the server about the name and address before it looks at
    // the passwords. The password rows therefore still expect one request.
    void recoveryChecks_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("pairAnswer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("sent");
        const QStringList none;
        const QStringList pair = {u"checkvendornameandemail"_s};
        QTest::newRow("name empty") << QStringList{u""_s, u"a@b.hk"_s, u"n"_s, u"n"_s} << u"1"_s
                                    << u"00057"_s << u"TxGetPwdUserName"_s << none;
        QTest::newRow("e-mail empty") << QStringList{u"shop"_s, u""_s, u"n"_s, u"n"_s} << u"1"_s
                                      << u"00126"_s << u"TxGetPwdEmail"_s << none;
        // The password is empty as well, but 00132 is expected and not 00061, which pins down that
        // the pair is checked first.
        QTest::newRow("pair not confirmed")
            << QStringList{u"shop"_s, u"a@b.hk"_s, u""_s, u""_s} << u"0"_s << u"00132"_s
            << u"TxGetPwdUserName"_s << pair;
        // An answer that is no number counts as not confirmed, just like "0".
        QTest::newRow("pair check failed")
            << QStringList{u"shop"_s, u"a@b.hk"_s, u"n"_s, u"n"_s} << u"oops"_s << u"00132"_s
            << u"TxGetPwdUserName"_s << pair;
        QTest::newRow("password empty")
            << QStringList{u"shop"_s, u"a@b.hk"_s, u""_s, u"n"_s} << u"1"_s << u"00061"_s
            << u"TxGetPwdPasswordSetup"_s << pair;
        QTest::newRow("passwords differ")
            << QStringList{u"shop"_s, u"a@b.hk"_s, u"n"_s, u"m"_s} << u"1"_s << u"00064"_s
            << u"TxGetPwdPasswordSetup"_s << pair;
    }
    void recoveryChecks() {
        QFETCH(QStringList, fields);
        QFETCH(QString, pairAnswer);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        QFETCH(QStringList, sent);
        Registration r;
        r.server.answer(u"checkvendornameandemail"_s, pairAnswer);
        r.fillRecovery(fields[0], fields[1], fields[2], fields[3]);
        r.form.SendForgetPwdLetter->click();
        TestApp::settle();
        QCOMPARE(commandsOf(r.server), sent);
        // Recovery keeps the code panel shut for every one of these failures, whether found
        // locally or by the server.
        QVERIFY(!r.form.PnlShowVerify->shown());
        r.focusIs(focus);
        r.showsFor(text.toLatin1().constData(), 2);
    }

    // The recovery mail is written in the application's language: English only for "en".
    void recoveryMailLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lang");
        QTest::newRow("zh-tw") << u"zh-tw"_s << u"tw"_s;
        QTest::newRow("en") << u"en"_s << u"en"_s;
        QTest::newRow("zh-cn") << u"zh-cn"_s << u"cn"_s;
        QTest::newRow("another language") << u"ja"_s << u"cn"_s;
    }
    void recoveryMailLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, lang);
        Registration r;
        r.fillRecovery(u"Tavimo"_s, u"Owner@Tavimo.HK"_s, u"new1"_s, u"new1"_s);
        // Set after the panel was opened and before the click, so the language must be read when
        // the mail is requested and not remembered from the opening.
        Consts::AppCurrentLanguage = language;
        r.form.SendForgetPwdLetter->click();
        r.mailSent(u"sendgetpwdmail"_s);
        const auto pair = r.server.requestsFor(u"checkvendornameandemail"_s).first();
        QCOMPARE(pair.names(), (QStringList{u"name"_s, u"email"_s}));
        QCOMPARE(pair.value(u"name"_s), u"TAVIMO"_s);
        QCOMPARE(pair.value(u"email"_s), u"owner@tavimo.hk"_s);
        const auto mail = r.server.requestsFor(u"sendgetpwdmail"_s).first();
        QCOMPARE(mail.names(),
                 (QStringList{u"mailto"_s, u"lang"_s, u"verificode"_s, u"username"_s}));
        QCOMPARE(mail.value(u"lang"_s), lang);
        QCOMPARE(mail.value(u"mailto"_s), u"owner@tavimo.hk"_s);
        QCOMPARE(mail.value(u"username"_s), u"TAVIMO"_s);
        QVERIFY(r.form.PnlShowVerify->shown());
    }

    // What the server may answer a mail request instead of mailing the code.
    void mailRefusals_data() {
        // "codePanel" tells whether the user stays at the code entry. Faults in the typed data
        // (00913 and 00906) close it and move the focus to the field concerned. For registration a
        // 502 or 429 leaves it open, while a 502 in recovery does not.
        QTest::addColumn<bool>("recovery");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("codePanel");
        QTest::newRow("no plain address")
            << false << u"bad mailto"_s << 400 << u"00913"_s << u"TxRegEmail"_s << false;
        QTest::newRow("taken since the checks") << false << uR"({"status":"0","error":"taken"})"_s
                                                << 200 << u"00906"_s << u"TxRegUserName"_s << false;
        QTest::newRow("mail not handed on")
            << false << u"no mailer"_s << 502 << u"00912"_s << QString() << true;
        QTest::newRow("held back") << false << u"later"_s << 429 << u"00908"_s << QString() << true;
        QTest::newRow("recovery, no plain address")
            << true << u"bad mailto"_s << 400 << u"00913"_s << u"TxGetPwdEmail"_s << false;
        QTest::newRow("recovery, mail not handed on")
            << true << u"no mailer"_s << 502 << u"00912"_s << QString() << false;
    }
    void mailRefusals() {
        QFETCH(bool, recovery);
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        QFETCH(bool, codePanel);
        Registration r;
        const QString command = recovery ? u"sendgetpwdmail"_s : u"sendregistermail"_s;
        r.server.answer(command, answer, status);
        if (recovery) {
            r.fillRecovery(u"tavimo"_s, u"o@t.hk"_s, u"pw"_s, u"pw"_s);
            r.form.SendForgetPwdLetter->click();
        } else {
            r.fillRegistration(u"tavimo"_s, u"o@t.hk"_s, u"pw"_s, u"pw"_s, true);
            r.form.SendRegisterLetter->click();
        }
        // The message is waited for separately, since the answer is handled some time after the
        // server has seen the request.
        QVERIFY(r.server.waitFor(command));
        QVERIFY(
            TestApp::waitUntil([&] { return TestApp::messageShows(text.toLatin1().constData()); }));
        QCOMPARE(r.form.PnlShowVerify->shown(), codePanel);
        if (!focus.isEmpty())
            r.focusIs(focus);
    }

    // The number that "register" answers is the vendor's; the code typed goes to the server,
    // which decides; the token answered carries the seeding steps and is dropped afterwards.
    void registrationCompletes_data() {
        // "highest" is what getmaxvendor answers, "expected" the number the client then proposes,
        // and "answered" the one that "register" gives back. The steps after "register" must use
        // the last of these.
        QTest::addColumn<QString>("highest");
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QString>("expected");
        QTest::newRow("000041 gives 000042") << u"000041"_s << u"000042"_s << u"000042"_s;
        // An empty answer stands for no vendors yet and counts as zero, so 000001 is proposed,
        // padded to six digits.
        QTest::newRow("none yet gives 000001") << u""_s << u"000001"_s << u"000001"_s;
        // The client proposes 000042, the server gives 000043, and seeding and
        // Consts::CurrentVendor have to go by 000043. Only this row can tell the two numbers
        // apart.
        QTest::newRow("the server's number wins") << u"000041"_s << u"000043"_s << u"000042"_s;
    }
    void registrationCompletes() {
        QFETCH(QString, highest);
        QFETCH(QString, answered);
        QFETCH(QString, expected);
        Registration r;
        r.server.answer(u"getmaxvendor"_s, highest);
        r.server.answer(u"register"_s,
                        uR"({"status":"1","number":"%1","regtoken":"reg-7f3a"})"_s.arg(answered));
        r.fillRegistration(u"tavimo"_s, u"Owner@Tavimo.hk"_s, u"s3cret"_s, u"s3cret"_s, true);
        r.form.SendRegisterLetter->click();
        r.mailSent(u"sendregistermail"_s);
        r.confirm(u"482913"_s);

        // Skips the three requests made before the code: the name check, the address check and the
        // mail. The rest is compared right after confirm(), so the whole chain has to be finished
        // when that click returns.
        const QStringList after = commandsOf(r.server).mid(3);
        QCOMPARE(after, (QStringList{u"getmaxvendor"_s, u"register"_s, u"addcustsalemanadmin"_s,
                                     u"/public/uploadImage.php"_s, u"requpdateadv"_s,
                                     u"/public/uploadImage.php"_s, u"requpdatelogo"_s}));
        // Made with the application's own function, so the test checks that the password is sent
        // in that form but does not fix the form itself.
        const QString password = Common::LockPass(u"s3cret"_s);
        const auto account = r.server.requestsFor(u"register"_s).first();
        QCOMPARE(account.names(),
                 (QStringList{u"number"_s, u"name"_s, u"email"_s, u"password"_s, u"verificode"_s}));
        // The proposed number goes to "register"; from the next request on it is the answered one.
        QCOMPARE(account.value(u"number"_s), expected);
        QCOMPARE(account.value(u"name"_s), u"TAVIMO"_s);
        QCOMPARE(account.value(u"email"_s), u"owner@tavimo.hk"_s);
        QCOMPARE(account.value(u"password"_s), password);
        QCOMPARE(account.value(u"verificode"_s), u"482913"_s);

        const auto admin = r.server.requestsFor(u"addcustsalemanadmin"_s).first();
        QCOMPARE(admin.names(),
                 (QStringList{u"vendor"_s, u"custid"_s, u"password"_s, u"regtoken"_s}));
        QCOMPARE(admin.value(u"vendor"_s), answered);
        QCOMPARE(admin.value(u"custid"_s), u"0000000"_s);
        QCOMPARE(admin.value(u"password"_s), password);
        // The seeding steps identify themselves with the token from the registration answer, as
        // there has been no sign-in yet.
        QCOMPARE(admin.value(u"regtoken"_s), u"reg-7f3a"_s);

        const auto advert = r.server.requestsFor(u"requpdateadv"_s).first();
        QCOMPARE(advert.names(),
                 (QStringList{u"filename"_s, u"custid"_s, u"vendor"_s, u"regtoken"_s}));
        // The file name starts with the answered number, for example 000043-00001.JPG, and must
        // match the path of the first upload below.
        QCOMPARE(advert.value(u"filename"_s), answered + u"-00001.JPG"_s);
        QCOMPARE(advert.value(u"vendor"_s), answered);
        QCOMPARE(r.server.requestsFor(u"requpdatelogo"_s).first().value(u"filename"_s),
                 u"LOGO0108.JPG"_s);
        const auto uploads = r.server.requestsFor(u"/public/uploadImage.php"_s);
        QCOMPARE(uploads.size(), 2);
        // Uploads carry the token in a header, not in a parameter. Header names are compared
        // without regard to case, as HTTP requires, but the value must match exactly.
        for (const auto& upload : uploads) {
            bool bearer = false;
            for (const auto& [name, value] : upload.headers)
                bearer = bearer || (name.compare(u"Authorization"_s, Qt::CaseInsensitive) == 0 &&
                                    value == u"Bearer reg-7f3a"_s);
            QVERIFY(bearer);
        }
        const QByteArray advertPath = "Images/promote/" + answered.toUtf8() + "-00001.JPG";
        // The picture for the advertisement is uploaded first and the logo second, matching the
        // order of the commands above.
        QVERIFY(uploads[0].body.contains(advertPath));
        QVERIFY(uploads[1].body.contains("Images/logo/LOGO0108.JPG"));

        QCOMPARE(Consts::CurrentVendor, answered);
        // The registration token must not stay behind as if a user were signed in. The new vendor
        // still has to log in.
        QVERIFY(Consts::user_token.isEmpty());
        QVERIFY(!r.form.PnlShowVerify->shown());
        QVERIFY(!r.login.panelRegister->shown());
    }

    // The seed pictures go to the folder that "register" names when it is one plain folder
    // name, else to the configured one.
    void seedPicturesGoToTheAnsweredFolder_data() {
        QTest::addColumn<QString>("copath"); // the key's JSON value; empty: no key
        QTest::addColumn<QString>("folder");
        QTest::newRow("answered") << uR"("v000042/")"_s << u"v000042/"_s;
        QTest::newRow("absent") << QString() << u"tolv/"_s;
        QTest::newRow("leads outside") << uR"("../tolv/")"_s << u"tolv/"_s;
        QTest::newRow("upper case") << uR"("V000042/")"_s << u"tolv/"_s;
        QTest::newRow("not text") << u"true"_s << u"tolv/"_s;
    }
    void seedPicturesGoToTheAnsweredFolder() {
        QFETCH(QString, copath);
        QFETCH(QString, folder);
        Registration r;
        // Builds the answer by cutting the closing brace and adding the key. With "v000042/" it
        // ends in ,"copath":"v000042/"} and with an empty column it is the plain answer again. The
        // value is inserted raw, so a row can also supply something that is not a string, such as
        // true.
        r.server.answer(u"register"_s,
                        registered.chopped(1) +
                            (copath.isEmpty() ? QString() : u",\"copath\":"_s + copath) + u'}');
        r.fillRegistration(u"tavimo"_s, u"Owner@Tavimo.hk"_s, u"s3cret"_s, u"s3cret"_s, true);
        r.form.SendRegisterLetter->click();
        r.mailSent(u"sendregistermail"_s);
        r.confirm(u"482913"_s);

        // The folder becomes the configured one for the whole application, not just for the two
        // uploads.
        QCOMPARE(Consts::CoPath, folder);
        const auto uploads = r.server.requestsFor(u"/public/uploadImage.php"_s);
        QCOMPARE(uploads.size(), 2);
        // In a multipart body a part's value starts after an empty line and ends with a line
        // break. Including both makes the whole path match, so a folder with something in front,
        // such as ../tolv/, is not taken for tolv/.
        const auto sentTo = [&](int upload, const QString& path) {
            return uploads[upload].body.contains(QByteArray("\r\n\r\n" + path.toUtf8() + "\r\n"));
        };
        QVERIFY(sentTo(0, folder + u"Images/promote/000042-00001.JPG"_s));
        QVERIFY(sentTo(1, folder + u"Images/logo/LOGO0108.JPG"_s));
        // The full-size copies are kept with that company's pictures.
        QVERIFY(QFileInfo(PictureCache::root() + u"/logo/LOGO0108.JPG"_s).isFile());
    }

    // Without a usable highest number nothing is registered, and the user is told.
    void noVendorNumberNoRegistration_data() {
        // None of these may be taken for "no vendors yet", which is the empty answer in
        // registrationCompletes_data.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << u"oops"_s << 500;
        QTest::newRow("not a number") << u"<html>busy</html>"_s << 200;
        QTest::newRow("a number with letters") << u"V0041"_s << 200;
        // These 22 digits do not fit a 64-bit integer, whose largest unsigned value has 20. The
        // conversion must fail and not wrap round to some small number.
        QTest::newRow("a number beyond counting") << u"1234567890123456789012"_s << 200;
    }
    void noVendorNumberNoRegistration() {
        QFETCH(QString, answer);
        QFETCH(int, status);
        Registration r;
        r.server.answer(u"getmaxvendor"_s, answer, status);
        r.fillRegistration(u"tavimo"_s, u"o@t.hk"_s, u"pw"_s, u"pw"_s, true);
        r.form.SendRegisterLetter->click();
        r.mailSent(u"sendregistermail"_s);
        // Taken just before the code is confirmed, so the comparison at the end shows that this
        // step left the vendor alone.
        const QString vendorBefore = Consts::CurrentVendor;
        r.confirm(u"482913"_s);
        // The number is asked for once and the chain stops there. The panels stay open, so the
        // user can confirm again.
        QCOMPARE(r.server.count(u"getmaxvendor"_s), 1);
        QCOMPARE(r.server.count(u"register"_s), 0);
        QCOMPARE(r.server.count(u"addcustsalemanadmin"_s), 0);
        QVERIFY(TestApp::messageShows("00905"));
        QVERIFY(r.form.PnlShowVerify->shown());
        QVERIFY(r.login.panelRegister->shown());
        QCOMPARE(Consts::CurrentVendor, vendorBefore);
    }

    // A code the server refuses (an earlier mail's, a mistyped one) keeps the panel for another
    // try; an empty one is refused without asking.
    void refusedCodeKeepsTheCodePanel() {
        // Walks through one registration with two mails, an empty code, a refused code and finally
        // an accepted one, all on the same open panel.
        Registration r;
        r.fillRegistration(u"tavimo"_s, u"o@t.hk"_s, u"pw"_s, u"pw"_s, true);
        r.form.SendRegisterLetter->click();
        r.mailSent(u"sendregistermail"_s);
        // Lets the first 00129 run out. Otherwise the wait after the second click could be met by
        // the message of the first mail.
        r.app.scheduler->advance(2.5);
        r.form.SendRegisterLetter->click();
        QVERIFY(r.server.waitFor(u"sendregistermail"_s, 2));
        QVERIFY(TestApp::waitUntil([] { return TestApp::messageShows("00129"); }));
        // Each message's own timer has run out before the code is typed.
        r.app.scheduler->advance(2.5);

        r.confirm(QString());
        // An empty code is turned down by the client itself, with the same message that a refusal
        // by the server gives.
        QCOMPARE(r.server.count(u"register"_s), 0);
        r.showsFor("00123", 2.5);

        r.server.answer(u"register"_s, codeRefused);
        r.confirm(u"111111"_s);
        QCOMPARE(r.server.count(u"register"_s), 1);
        QCOMPARE(r.server.count(u"addcustsalemanadmin"_s), 0);
        QVERIFY(r.form.PnlShowVerify->shown());
        QVERIFY(r.login.panelRegister->shown());
        QVERIFY(Consts::user_token.isEmpty());
        r.showsFor("00123", 2.5);

        // The server now accepts. No new mail is requested and no field is filled in again, so the
        // form must have kept the data from before the refusal.
        r.server.answer(u"register"_s, registered);
        r.confirm(u"222222"_s);
        QCOMPARE(r.server.requestsFor(u"register"_s).last().value(u"verificode"_s), u"222222"_s);
        QCOMPARE(r.server.count(u"addcustsalemanadmin"_s), 1);
        QVERIFY(!r.login.panelRegister->shown());
    }

    // Anything but the account and its token is no registration.
    void registerRefusals_data() {
        // "codePanel" is false only when the name was taken meanwhile, since another code would
        // not help there. In the other rows the user can try again from where he is.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("codePanel");
        QTest::newRow("taken meanwhile")
            << uR"({"status":"0","error":"taken"})"_s << 200 << u"00906"_s << false;
        QTest::newRow("refused otherwise")
            << uR"({"status":"0","error":"full"})"_s << 200 << u"00907"_s << true;
        // Status "1" alone does not count as success. Without a token the seeding steps could not
        // be carried out, and without a number they would have no vendor.
        QTest::newRow("no token") << uR"({"status":"1","number":"000042"})"_s << 200 << u"00907"_s
                                  << true;
        QTest::newRow("no number")
            << uR"({"status":"1","number":"","regtoken":"t"})"_s << 200 << u"00907"_s << true;
        // A bare "1" is success for "resetpwd" but not here, where an object is expected.
        QTest::newRow("plain text") << u"1"_s << 200 << u"00907"_s << true;
        QTest::newRow("held back") << u"slow down"_s << 429 << u"00908"_s << true;
        // The body is looked at even though the status is an error, so the user learns that it was
        // the code and doesn't just get 00907.
        QTest::newRow("code refused with a status") << codeRefused << 403 << u"00123"_s << true;
    }
    void registerRefusals() {
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(bool, codePanel);
        Registration r;
        r.server.answer(u"register"_s, answer, status);
        r.fillRegistration(u"tavimo"_s, u"o@t.hk"_s, u"pw"_s, u"pw"_s, true);
        r.form.SendRegisterLetter->click();
        r.mailSent(u"sendregistermail"_s);
        const QString vendorBefore = Consts::CurrentVendor;
        r.confirm(u"482913"_s);
        QVERIFY(TestApp::messageShows(text.toLatin1().constData()));
        // A refusal must stop the chain before the first seeding step: no administrator is added
        // and no picture is uploaded.
        QCOMPARE(r.server.count(u"addcustsalemanadmin"_s), 0);
        QCOMPARE(r.server.count(u"/public/uploadImage.php"_s), 0);
        QCOMPARE(Consts::CurrentVendor, vendorBefore);
        QVERIFY(Consts::user_token.isEmpty());
        QCOMPARE(r.form.PnlShowVerify->shown(), codePanel);
        QVERIFY(r.login.panelRegister->shown());
    }

    // "done" stands for three things at once: the message has an OK button, the code panel is
    // closed and the recovery panel is closed. On any other outcome both panels stay.
    void passwordReset_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("done");
        QTest::newRow("changed") << u"1"_s << u"00147"_s << true;
        QTest::newRow("code refused") << codeRefused << u"00123"_s << false;
        QTest::newRow("refused otherwise") << uR"({"status":"0"})"_s << u"00909"_s << false;
        // An empty answer is passed over in silence: no message appears, and the panels stay as
        // they are.
        QTest::newRow("empty answer") << u""_s << QString() << false;
    }
    void passwordReset() {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QFETCH(bool, done);
        Registration r;
        r.server.answer(u"resetpwd"_s, answer);
        r.fillRecovery(u"tavimo"_s, u"Owner@Tavimo.hk"_s, u"n3w"_s, u"n3w"_s);
        r.form.SendForgetPwdLetter->click();
        r.mailSent(u"sendgetpwdmail"_s);
        // Runs out the 00129 message of the mail. The row without a text checks that no dialog is
        // shown, and would fail on that leftover.
        r.app.scheduler->advance(2.5);
        r.confirm(u"650021"_s);

        const auto reset = r.server.requestsFor(u"resetpwd"_s).first();
        QCOMPARE(reset.names(), (QStringList{u"name"_s, u"pwd"_s, u"verificode"_s, u"email"_s}));
        QCOMPARE(reset.value(u"name"_s), u"TAVIMO"_s);
        // The new password goes out in the same locked form as at registration, though under the
        // name "pwd".
        QCOMPARE(reset.value(u"pwd"_s), Common::LockPass(u"n3w"_s));
        QCOMPARE(reset.value(u"verificode"_s), u"650021"_s);
        QCOMPARE(reset.value(u"email"_s), u"owner@tavimo.hk"_s);
        if (text.isEmpty())
            QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
        else
            QVERIFY(TestApp::messageShows(text.toLatin1().constData()));
        // A change is confirmed with OK; a refusal goes away by itself.
        QCOMPARE(MessageDlgs::instance().BtnOKNo->shown(), done);
        QCOMPARE(r.form.PnlShowVerify->shown(), !done);
        QCOMPARE(r.login.panelForgetPwd->shown(), !done);
    }

    // The panels on the real screens: the two buttons of the login screen open them on a
    // phone's screen, the passwords show behind an eye, and taps reach the checks.
    void panelsOnTheLoginScreen() {
        // Comes before the engine so that the application is started when the QML is loaded, and
        // is destroyed after it, so the screens do not outlive the objects they show.
        Registration r;
        QQmlApplicationEngine engine;
        AppStart::prepareEngine(engine);
        engine.load(QUrl(u"qrc:/Solk/ui/qml/Main.qml"_s));
        QVERIFY(!engine.rootObjects().isEmpty());
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        QVERIFY(window);
        window->resize(360, 640);
        // Taps are sent as mouse events to the window and need it to be on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Searches afresh at each call, so items that were created in the meantime are found. An
        // unknown name gives null.
        const auto item = [window](const char* name) {
            return itemNamed(window->contentItem(), QString::fromLatin1(name));
        };
        // Clicks on the middle of the item as it lies in the window right now. An item that is
        // scrolled out of view can still count as visible, so it has to be brought into the window
        // before it is tapped.
        const auto tap = [window](QQuickItem* target) {
            QVERIFY(target && target->isVisible());
            const QPointF centre =
                target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        };

        // The login screen's buttons lie below the fold of a small phone.
        window->resize(400, 780);
        TestApp::settle(100);
        // The panel's item is there from the start and merely hidden, so its visibility can be
        // read before it has been opened.
        QVERIFY(!item("panelRegister")->isVisible());
        tap(item("btnRegister"));
        QVERIFY(r.login.panelRegister->shown());
        QVERIFY(TestApp::waitUntil([&] { return item("panelRegister")->isVisible(); }));
        window->resize(360, 640);
        // The layout needs a moment to follow the new size before positions are measured.
        TestApp::settle(100);
        QQuickItem* send = item("SendRegisterLetter");
        // The right edge of the button must lie within the width of 360, so that the panel fits a
        // small phone without scrolling sideways.
        QVERIFY(send->mapToScene(QPointF(send->width(), send->height())).x() <= 360);

        // The named item is a wrapper; the field that does the editing is reached through its
        // "input" property and is the one that has an echo mode.
        auto* password = qvariant_cast<QQuickItem*>(item("TxPasswordSetup")->property("input"));
        QVERIFY(password);
        // TextInput's echo modes: Normal 0, Password 2.
        QCOMPARE(password->property("echoMode").toInt(), 2);
        tap(item("TxPasswordSetupEye"));
        QCOMPARE(password->property("echoMode").toInt(), 0);
        tap(item("TxPasswordSetupEye"));
        QCOMPARE(password->property("echoMode").toInt(), 2);

        // The agreement opens in the application's language; a tap changes it.
        QVERIFY(r.form.TogEnglish->isOn());
        tap(item("TogEnglish"));
        QVERIFY(!r.form.TogEnglish->isOn());
        // Switching English off leaves both toggles off, and that means simplified Chinese, as in
        // the "neither" row of registrationMailLanguage_data.
        QCOMPARE(r.form.LaTitle->text(), u"新用户注册"_s);
        tap(item("TogEnglish"));
        QVERIFY(r.form.TogEnglish->isOn());
        QCOMPARE(r.form.LaTitle->text(), u"New User Registration"_s);
        r.form.TxRegUserName->setText(u"tavimo"_s);
        r.form.TxRegEmail->setText(u"o@t.hk"_s);
        r.form.TxPasswordSetup->setText(u"pw"_s);
        r.form.TxPasswordConfirm->setText(u"pw"_s);
        tap(send);
        // All fields are filled and just the agreement is missing, so 00120 shows that the tap has
        // reached the checks. No request may have been sent.
        QVERIFY(TestApp::messageShows("00120"));
        QCOMPARE(r.server.requests.size(), 0);
        // Longer than the 2.5 seconds of message 00120, so that the dialog is gone before the next
        // taps.
        r.app.scheduler->advance(3);

        // The agreement's box lies below the fold: the panel scrolls to it.
        QQuickItem* agree = item("TogAgree");
        QQuickItem* page = agree->parentItem();
        // Climbs from the box to the nearest Flickable, the item that scrolls the panel. The loop
        // also ends at the top of the tree, and then the check below fails instead of a null
        // pointer being used.
        while (page && !page->inherits("QQuickFlickable"))
            page = page->parentItem();
        QVERIFY(page);
        // The content's height less the visible height is the lowest position the page can scroll
        // to; any further would leave an empty strip.
        page->setProperty("contentY", page->property("contentHeight").toReal() - page->height());
        TestApp::settle(100);
        tap(agree);
        QVERIFY(r.form.TogAgree->isOn());
        tap(send);
        QVERIFY(r.server.waitFor(u"sendregistermail"_s));
        QVERIFY(TestApp::waitUntil([&] { return item("PnlShowVerify")->isVisible(); }));
        QVERIFY(TestApp::waitUntil([] { return TestApp::messageShows("00129"); }));
        // The message of the mail has to run out first, so that the following taps go to the
        // panels and not to the dialog.
        r.app.scheduler->advance(2.5);
        TestApp::settle(100);
        // Each panel has its own way out. Leaving the code entry leads back to the registration
        // panel, which is then closed separately.
        tap(item("BtnVerifyQuit"));
        QVERIFY(!r.form.PnlShowVerify->shown());
        tap(item("BtnRegisterQuit"));
        QVERIFY(!r.login.panelRegister->shown());

        // Back to the taller size, since the button for the recovery panel lies as low on the
        // login screen as the one for registering.
        window->resize(400, 780);
        TestApp::settle(100);
        tap(item("btnForgetPwd"));
        QVERIFY(TestApp::waitUntil([&] { return item("panelForgetPwd")->isVisible(); }));
        QVERIFY(item("TxGetPwdPasswordSetupEye")->isVisible());
    }
};

QTEST_MAIN(RegisterFormTest)
#include "tst_registerform.moc"
