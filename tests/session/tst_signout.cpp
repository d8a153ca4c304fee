/*
 * Drives the whole client against a ScriptedServer and checks how a signed-in session comes to an
 * end and when it must not. Each test scripts the vendor, starts the application, signs in through
 * the login form and then looks at Consts, the panels and the message dialog. A server must be
 * scripted before the sign-in that uses it, because the token the session holds comes from there.
 * State such as Consts and the forms is reached through globals, so the tests look at the same
 * objects the application uses.
 */
#include "SignInFixture.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The body "Authentication error" is the same for a dead token and for a refused right, and both
// come with status 200. This header alone tells the two apart.
const ScriptedServer::Headers tokenRefused = {
    {"WWW-Authenticate", R"(Bearer error="invalid_token")"}};

// The login state is checked straight after the click, so the helper relies on the sign-in being
// finished when click() returns.
void signIn(const QString& salesman = u"s01"_s) {
    typeLogin(u"tolv"_s, salesman, u"pw"_s);
    MainProgram::Get().btnLogin->click();
    QVERIFY(Consts::isLogined);
}

// Asks for the flag and both panels together, so a half-done sign-out does not pass.
bool atLoginScreen() {
    SolkMain& main = SolkMain::Get();
    return !Consts::isLogined && main.panelLogin->shown() && !main.panelStock->shown();
}

} // namespace

// How a session ends: by logout, or when the server no longer takes the token.
class SignOutTest : public QObject {
    Q_OBJECT
private slots:
    void refusedTokenReturnsToTheLoginScreen_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("marked");
        QTest::newRow("blocking request") << u"custgetonevendorbyid"_s << true;
        QTest::newRow("waiting task") << u"getnotice"_s << true;
        // A refused right is not a dead token: the salesman stays.
        QTest::newRow("refused right") << u"custgetonevendorbyid"_s << false;
    }
    void refusedTokenReturnsToTheLoginScreen() {
        QFETCH(QString, command);
        QFETCH(bool, marked);
        ScriptedServer server;
        scriptVendor(server, u"S01"_s);
        TestApp app(&server);
        app.start();
        signIn();

        // Replaced only after the sign-in, so that the session starts normally and the refusal
        // meets a token already in use.
        server.answer(command, u"Authentication error"_s, 200,
                      marked ? tokenRefused : ScriptedServer::Headers{});
        // The two commands take different ways through the client: a waiting task for the notices,
        // a blocking request for the vendor.
        if (command == u"getnotice"_s)
            SaleDSMgr::Get().HttpGetNotices();
        else
            SolkMain::Get().getVendorInfo();
        TestApp::settle();

        if (!marked) {
            QVERIFY(Consts::isLogined);
            QVERIFY(TestApp::messageShows("00090"));
            return;
        }
        QVERIFY(TestApp::waitUntil(atLoginScreen));
        QVERIFY(TestApp::messageShows("00790"));
        QVERIFY(MessageDlgs::instance().BtnOKNo->shown());
        MainProgram& login = MainProgram::Get();
        QCOMPARE(login.LoginVendortext->text(), u"tolv"_s);
        QCOMPARE(login.LoginSaletext->text(), u"s01"_s);
        QCOMPARE(login.LoginPwdtext->text(), u"pw"_s);
        // The cart lives on the server and is left alone.
        QCOMPARE(server.count(u"clearinputdata"_s), 0);
        QCOMPARE(server.count(u"deleteinputdata"_s), 0);

        // What was typed signs in again as it is.
        scriptVendor(server, u"S01"_s);
        // The first sign-in has been counted already, so the check below is for one more than
        // this, not for a fixed number.
        const int signIns = server.count(u"custlogin"_s);
        MessageDlgs::instance().BtnOKNo->click();
        login.btnLogin->click();
        QCOMPARE(server.count(u"custlogin"_s), signIns + 1);
        QVERIFY(Consts::isLogined);
        QVERIFY(!SolkMain::Get().panelLogin->shown());
    }

    // A refusal of the token of an earlier sign-in leaves the salesman signed in now alone.
    void refusalOfAnEarlierTokenIsIgnored() {
        ScriptedServer server;
        scriptVendor(server, u"S01"_s);
        TestApp app(&server);
        app.start();
        signIn();
        // Held answers are let go before the application is taken down, whatever the outcome.
        struct Released {
            // Declared after server and app, hence destroyed before them, also when a failed check
            // leaves the test early.
            ScriptedServer& server;
            ~Released() {
                server.answer(u"getnotice"_s, uR"({"notice":[]})"_s);
                server.release(u"getnotice"_s);
                TestApp::settle();
            }
        } released{server};
        server.hold(u"getnotice"_s);
        SaleDSMgr::Get().HttpGetNotices();
        // The held request must have reached the server with the token of S01 before signOut ends
        // that session.
        QVERIFY(server.waitFor(u"getnotice"_s, 2));

        SolkMain::Get().signOut();
        scriptVendor(server, u"S02"_s);
        signIn(u"s02"_s);
        QCOMPARE(Consts::user_token, u"tok-S02"_s);
        // The refusal is put in place while the old request is still held, so its late answer
        // arrives when tok-S02 is the current token.
        server.answer(u"getnotice"_s, u"Authentication error"_s, 200, tokenRefused);
        server.release(u"getnotice"_s, 1);
        // Nothing is expected to happen, so there is no condition to wait for; the pause gives a
        // wrong sign-out time to show.
        TestApp::settle(200);
        QVERIFY(Consts::isLogined);
        QVERIFY(SolkMain::Get().panelStock->shown());
    }

    void logoutSendsLogout_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("dropped");
        // With dropped set, the status is not used: the 0 of "no answer" only fills the column.
        QTest::newRow("answered") << 200 << false;
        QTest::newRow("server error") << 500 << false;
        QTest::newRow("no answer") << 0 << true;
    }
    void logoutSendsLogout() {
        QFETCH(int, status);
        QFETCH(bool, dropped);
        ScriptedServer server;
        scriptVendor(server, u"S01"_s);
        if (dropped)
            server.dropConnection(u"logout"_s);
        else
            server.answer(u"logout"_s, uR"({"status":"1"})"_s, status);
        TestApp app(&server);
        app.start();
        signIn();
        QStringList messages;
        // Connected after the sign-in, so the list holds just the texts set from the logout on.
        QObject::connect(MessageDlgs::instance().TextMsg, &Label::textChanged,
                         [&] { messages.append(MessageDlgs::instance().TextMsg->text()); });
        SolkMain& main = SolkMain::Get();
        main.onbtnMenuClick();
        main.m_MenuLogout->click();

        // Signed out at once, whatever becomes of the request.
        QVERIFY(atLoginScreen());
        QVERIFY(server.waitFor(u"logout"_s));
        const auto logout = server.requestsFor(u"logout"_s).first();
        QCOMPARE(logout.names(), (QStringList{u"vendor"_s, u"api_token"_s}));
        QCOMPARE(logout.value(u"vendor"_s), u"10001"_s);
        QCOMPARE(logout.value(u"api_token"_s), u"tok-S01"_s);
        // Lets the error or the lost connection reach the client before the screen and the
        // messages are checked.
        TestApp::settle(100);
        QVERIFY(atLoginScreen());
        // A failed logout is only logged.
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u", "_s)));
    }

    void heldBackSignInSaysSo() {
        ScriptedServer server;
        scriptVendor(server, u"S01"_s);
        // A 429 must leave the user signed out with the server's refusal shown and the typed name
        // kept.
        server.answer(u"custlogin"_s, u"too many failed sign-ins: try again in 30 seconds"_s, 429);
        TestApp app(&server);
        app.start();
        typeLogin(u"tolv"_s, u"s01"_s, u"pw"_s);
        MainProgram::Get().btnLogin->click();
        QVERIFY(!Consts::isLogined);
        QVERIFY(TestApp::messageShows("00791"));
        QVERIFY(MessageDlgs::instance().BtnOKNo->shown());
        QCOMPARE(MainProgram::Get().LoginSaletext->text(), u"s01"_s);
    }
};

QTEST_MAIN(SignOutTest)
#include "tst_signout.moc"
