/*
 * Plays the sign-in from the login screen to the catalogue against a scripted server, with its
 * failures, the remembered login, the permissions and the sign-out. A test usually scripts the
 * vendor, overrides single answers, starts the app, types the login and clicks the button;
 * overrides come after scriptVendor() so that they are the ones in force. The chain of getuserid,
 * custlogin and getsysnumber is checked straight after the click, while advertisements,
 * permissions and notices arrive later and have to be waited for. Results are read from Consts,
 * the panels, the dialog and the requests the server recorded.
 */
#include "SignInFixture.h"
#include "content/ResManager.h"
#include "core/AppConfig.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
MessageDlgs& dialogs() {
    return MessageDlgs::instance();
}
} // namespace

class SignInTest : public QObject {
    Q_OBJECT
private slots:
    void adminSignsInWithTheRequestsInOrder() {
        ScriptedServer server;
        scriptVendor(server);
        TestApp app(&server);
        app.start();
        typeLogin(u"tolv"_s, u"admin"_s, u"secret"_s);
        MainProgram::Get().btnLogin->click();

        // Read without any wait: the first three requests have gone out, in this order, by the
        // time click() returns.
        QStringList commands;
        for (const auto& request : server.requests)
            commands.append(request.command);
        QCOMPARE(commands.mid(0, 3),
                 (QStringList{u"getuserid"_s, u"custlogin"_s, u"getsysnumber"_s}));
        QVERIFY(commands.contains(u"custgetonevendorbyid"_s));
        QVERIFY(commands.contains(u"getalladv"_s));
        // ADMIN gets its permissions locally, so this request belongs to salesmen only.
        QVERIFY(!commands.contains(u"getallowfunction"_s));
        QVERIFY(server.waitFor(u"getnotice"_s));

        const auto vendor = server.requestsFor(u"getuserid"_s).first();
        QCOMPARE(vendor.names(), (QStringList{u"name"_s, u"appno"_s}));
        // The account was typed as "tolv"; it goes out in capitals, as does the salesman name
        // further down.
        QCOMPARE(vendor.value(u"name"_s), u"TOLV"_s);
        const auto login = server.requestsFor(u"custlogin"_s).first();
        QCOMPARE(login.names(), (QStringList{u"auth_name"_s, u"custid"_s, u"auth_sale"_s,
                                             u"auth_password"_s, u"vendor"_s}));
        QCOMPARE(login.value(u"auth_sale"_s), u"ADMIN"_s);
        // The password leaves the device only in the form LockPass() gives it, which the next
        // check confirms is not the typed text.
        QCOMPARE(login.value(u"auth_password"_s), Common::LockPass(u"secret"_s));
        QVERIFY(login.value(u"auth_password"_s) != u"secret"_s);
        // The login carries the vendor's number, not the typed account name, so getuserid has to
        // be answered before custlogin can be sent.
        QCOMPARE(login.value(u"vendor"_s), u"10001"_s);

        QVERIFY(Consts::isLogined);
        QCOMPARE(Consts::CoPath, u"tolv/"_s);
        QCOMPARE(Consts::user_token, u"tok-ADMIN"_s);
        QCOMPARE(Consts::CurrentVendor, u"10001"_s);
        QCOMPARE(Consts::userCurrency, u"HKD"_s);
        QCOMPARE(Consts::CurrentSale, u"CHAN TAI MAN"_s);
        QCOMPARE(Consts::SaleAmtOfThisMonth, 1234.5);
        QVERIFY(!Consts::CustomerViewQty);
        QVERIFY(Consts::CustomerViewStock);
        QCOMPARE(Consts::VendorData.Email, u"sales@tolv.example"_s);
        QCOMPARE(Consts::VendorData.balance, 12.5);
        // The advertisements are fetched behind the sign-in, so this is the one value here that
        // needs a wait.
        QVERIFY(TestApp::waitUntil([] { return Consts::AdvRec.size() == 1; }));
        QCOMPARE(Consts::bill_no.SaleInvoiceNo, u"INV-00000121"_s);

        SolkMain& main = SolkMain::Get();
        QVERIFY(!main.panelLogin->shown());
        QVERIFY(main.panelStock->shown());
        QCOMPARE(main.m_TxtBillNo->text(), u"INV-00000121"_s);
        QVERIFY(main.m_ShowCart->enabled());
        // Everything is granted to ADMIN at once, without asking the server.
        QVERIFY(Consts::FuncAllow.chgSysSetting && Consts::FuncAllow.addCust);
        for (Button* entry :
             {main.m_MenuAddStock, main.m_MenuMember, main.m_MenuSetup, main.m_MenuVendor,
              main.m_MenuAdvImage, main.m_MenuStockBand, main.m_MenuTypeGroup})
            QVERIFY(entry->shown());
    }

    // The advertisements come in while the catalogue is shown; a vendor without any hears
    // nothing about them.
    void advertisementsLoadBehindTheSignIn_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("loaded");
        QTest::newRow("two, answered after the sign-in")
            << uR"({"promote":[{"ImageName":"10001-00001.JPG","number":"A1"},
                               {"ImageName":"10001-00002.JPG","number":"A2"}]})"_s
            << true << 2;
        QTest::newRow("none") << uR"({"promote":[]})"_s << false << 0;
        // An answer without the "promote" key has to behave like an empty list.
        QTest::newRow("no list") << u"{}"_s << false << 0;
    }
    void advertisementsLoadBehindTheSignIn() {
        QFETCH(QString, answer);
        QFETCH(bool, held);
        QFETCH(int, loaded);
        ScriptedServer server;
        scriptVendor(server);
        server.answer(u"getalladv"_s, answer);
        // Holding the answer keeps the list on its way, which proves that the catalogue does not
        // wait for it.
        if (held)
            server.hold(u"getalladv"_s);
        TestApp app(&server);
        app.start();
        QStringList messages;
        // Connected before the login so that each text the dialog takes is kept, even one that is
        // replaced or hidden again before the end.
        QObject::connect(dialogs().TextMsg, &Label::textChanged,
                         [&] { messages.append(dialogs().TextMsg->text()); });
        typeLogin(u"tolv"_s, u"admin"_s, u"secret"_s);
        MainProgram::Get().btnLogin->click();
        QVERIFY(Consts::isLogined);
        QVERIFY(SolkMain::Get().panelStock->shown());
        QVERIFY(server.waitFor(u"getalladv"_s));
        if (held) {
            // Signed in, with the list still on its way.
            QVERIFY(Consts::AdvRec.isEmpty());
            server.release(u"getalladv"_s);
        }
        // With nothing to load the finished flag stays false, so there is no event to wait for;
        // the test gives the answer some time instead.
        if (loaded)
            QVERIFY(TestApp::waitUntil([] { return Consts::isPromoteloadFinished; }));
        else
            TestApp::settle(200);
        QCOMPARE(Consts::AdvRec.size(), loaded);
        // The flag means that at least one advertisement was loaded, not merely that the request
        // is over.
        QCOMPARE(Consts::isPromoteloadFinished, loaded > 0);
        const QString advertisements = TextImporter::GetLangTextbyId(u"00014"_s);
        // The name of the advertisements must not turn up in any message, whether they were loaded
        // or not.
        for (const QString& message : std::as_const(messages))
            QVERIFY2(!message.contains(advertisements), qPrintable(message));
    }

    // The first column picks the branch that spoils one answer, the second is the text shown for
    // it, and the third tells whether the message has an OK button.
    void failuresKeepTheLoginScreen_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("okDialog");
        QTest::newRow("unknown account") << u"getuserid-empty"_s << u"00065"_s << true;
        QTest::newRow("server down") << u"getuserid-drop"_s << u"00069"_s << true;
        QTest::newRow("server error") << u"getuserid-500"_s << u"00069"_s << true;
        // A refused login is an answer without a user ("{}"), and an empty answer is a case of its
        // own with a different text.
        QTest::newRow("wrong password") << u"custlogin-refused"_s << u"00062"_s << true;
        QTest::newRow("empty login answer") << u"custlogin-empty"_s << u"00065"_s << true;
        // The same text as for a lost getuserid, but without the OK button: the dialog depends on
        // which request failed.
        QTest::newRow("login connection lost") << u"custlogin-drop"_s << u"00069"_s << false;
        QTest::newRow("authentication") << u"custlogin-auth"_s << u"00090"_s << false;
    }
    void failuresKeepTheLoginScreen() {
        QFETCH(QString, failure);
        QFETCH(QString, id);
        QFETCH(bool, okDialog);
        ScriptedServer server;
        scriptVendor(server);
        // Replaces one answer of the working script, so the steps before the chosen failure still
        // succeed.
        if (failure == u"getuserid-empty"_s)
            server.answer(u"getuserid"_s, QString());
        else if (failure == u"getuserid-drop"_s)
            server.dropConnection(u"getuserid"_s);
        else if (failure == u"getuserid-500"_s)
            server.answer(u"getuserid"_s, u"oops"_s, 500);
        else if (failure == u"custlogin-refused"_s)
            server.answer(u"custlogin"_s, u"{}"_s);
        else if (failure == u"custlogin-empty"_s)
            server.answer(u"custlogin"_s, QString());
        else if (failure == u"custlogin-drop"_s)
            server.dropConnection(u"custlogin"_s);
        else if (failure == u"custlogin-auth"_s)
            server.answer(u"custlogin"_s, u"Authentication error"_s);
        TestApp app(&server);
        app.start();
        typeLogin(u"TOLV"_s, u"S01"_s, u"wrong"_s);
        MainProgram::Get().btnLogin->click();

        QVERIFY(TestApp::messageShows(id.toLatin1().constData()));
        QCOMPARE(dialogs().BtnOKNo->shown(), okDialog);
        QVERIFY(!Consts::isLogined);
        QVERIFY(SolkMain::Get().panelLogin->shown());
        QVERIFY(!SolkMain::Get().panelStock->shown());
        // The typed name stays in its box after the failure, so the user need not enter it again.
        QCOMPARE(MainProgram::Get().LoginSaletext->text(), u"S01"_s);
        // Whichever step failed, the sign-in must stop before it asks for the number series.
        QCOMPARE(server.count(u"getsysnumber"_s), 0);
    }

    void emptyFieldsAndOfflineSendNothing() {
        ScriptedServer server;
        scriptVendor(server);
        TestApp app(&server);
        app.start();
        typeLogin(u"TOLV"_s, QString(), u"pw"_s);
        MainProgram::Get().btnLogin->click();
        QVERIFY(TestApp::messageShows("00062"));
        QVERIFY(!dialogs().BtnOKNo->shown());
        // A message without an OK button closes by itself; it is gone after 2.1 seconds.
        app.scheduler->advance(2.1);
        QVERIFY(!dialogs().MessageDlg->shown());

        app.reachability->setOnline(false);
        typeLogin(u"TOLV"_s, u"S01"_s, u"pw"_s);
        MainProgram::Get().btnLogin->click();
        QVERIFY(TestApp::messageShows("00054"));
        // Covers both attempts: the missing salesman name and the missing network are each noticed
        // before anything is sent.
        QVERIFY(server.requests.isEmpty());
    }

    void networkCheckRunsEveryThreeSeconds() {
        TestApp app;
        app.start();
        QVERIFY(!dialogs().MessageDlg->shown());
        app.reachability->setOnline(false);
        // The check is due at 3 seconds: 2.9 is too early and 0.2 more makes 3.1, just past it.
        app.scheduler->advance(2.9);
        QVERIFY(!dialogs().MessageDlg->shown());
        app.scheduler->advance(0.2);
        QVERIFY(TestApp::messageShows("00054"));
        // The clock now stands at 5.15, so the message has closed and the check due at 6 has not
        // yet brought it back.
        app.scheduler->advance(2.05);
        QVERIFY(!dialogs().MessageDlg->shown());
        app.reachability->setOnline(true);
        // Passes the checks at 6 and 9 seconds, which now find the network again and stay silent.
        app.scheduler->advance(6);
        QVERIFY(!dialogs().MessageDlg->shown());
    }

    void passwordEnterKey() {
        ScriptedServer server;
        scriptVendor(server);
        TestApp app(&server);
        app.start();
        MainProgram& login = MainProgram::Get();
        // Return on an empty password box gives a message that closes after about one second and
        // sends no request.
        login.LoginPwdtext->pressReturn();
        QVERIFY(TestApp::messageShows("00061"));
        app.scheduler->advance(1.05);
        QVERIFY(!dialogs().MessageDlg->shown());
        QVERIFY(server.requests.isEmpty());

        // Typing starting with "*" is not taken as the password.
        typeLogin(u"TOLV"_s, u"ADMIN"_s, u"*masked"_s);
        QVERIFY(Consts::CurrentPwd.isEmpty());
        // A new text without the leading "*" is taken, and Return then signs in just as the button
        // does.
        login.LoginPwdtext->edit(u"secret"_s);
        login.LoginPwdtext->pressReturn();
        QVERIFY(Consts::isLogined);
    }

    void vendorEnterMovesTheFocus() {
        TestApp app;
        app.start();
        MainProgram& login = MainProgram::Get();
        QVERIFY(login.LoginVendortext->focused());
        QCOMPARE(login.LoginVendortext->tint(), MainProgram::TintYellow);
        // With no vendor typed, Return leaves the focus where it is.
        login.LoginVendortext->pressReturn();
        QVERIFY(login.LoginVendortext->focused());
        login.LoginVendortext->edit(u"TOLV"_s);
        // The focus is taken away by hand first, so the check below sees where Return itself puts
        // it.
        login.LoginVendortext->setFocused(false);
        login.LoginVendortext->pressReturn();
        QVERIFY(login.LoginPwdtext->focused());
    }

    void unknownCurrencyFallsBackToHongKongDollars() {
        ScriptedServer server;
        scriptVendor(server);
        // "ZZZ" is not a known currency. The rest of the record is still used, as the logo name
        // checked at the end shows.
        server.answer(u"getuserid"_s,
                      uR"({"userid":[{"number":"10001","logoname":"L.JPG","currency":"ZZZ"}]})"_s);
        TestApp app(&server);
        app.start();
        typeLogin(u"TOLV"_s, u"ADMIN"_s, u"pw"_s);
        MainProgram::Get().btnLogin->click();
        QCOMPARE(Consts::userCurrency, u"HKD"_s);
        QCOMPARE(Consts::userCurrenysymbol, u"$"_s);
        QCOMPARE(Consts::CurrentCurrency, u"HKD"_s);
        QCOMPARE(Consts::CurrentLogoName, u"L.JPG"_s);
    }

    // The company path answered by the sign-in is taken when it is one plain folder name; an
    // absent or unusable one leaves the configured one. Signing out and in again starts afresh.
    void signInTakesTheAnsweredCompanyPath_data() {
        // The text goes into the answer as raw JSON, quotes included. That keeps three cases
        // apart: no key at all, a key holding an empty string, and a key holding the number 42.
        QTest::addColumn<QString>("copath"); // the key's JSON value; empty: no key
        QTest::addColumn<QString>("taken");
        QTest::newRow("registered vendor") << uR"("v000042/")"_s << u"v000042/"_s;
        // Small letters, digits, "-" and "_" are accepted, with one slash at the end; the refused
        // rows each break one part of that form.
        QTest::newRow("named folder") << uR"("north-wind_2/")"_s << u"north-wind_2/"_s;
        QTest::newRow("absent") << QString() << u"tolv/"_s;
        QTest::newRow("upper case") << uR"("V000042/")"_s << u"tolv/"_s;
        QTest::newRow("no slash") << uR"("v000042")"_s << u"tolv/"_s;
        QTest::newRow("two folders") << uR"("v000042/images/")"_s << u"tolv/"_s;
        QTest::newRow("leads outside") << uR"("../")"_s << u"tolv/"_s;
        QTest::newRow("address") << uR"("http://x.example/")"_s << u"tolv/"_s;
        QTest::newRow("slash only") << uR"("/")"_s << u"tolv/"_s;
        QTest::newRow("empty") << uR"("")"_s << u"tolv/"_s;
        QTest::newRow("not text") << u"42"_s << u"tolv/"_s;
    }
    void signInTakesTheAnsweredCompanyPath() {
        QFETCH(QString, copath);
        QFETCH(QString, taken);
        ScriptedServer server;
        scriptVendor(server);
        // Left without its closing brace so that the copath key can be added before it.
        const QString plain =
            uR"({"number":"ADMIN","name":"Chan Tai Man","MTDSale":0,"api_token":"tok","Logined":1)"_s;
        // For the first row the answer ends in "Logined":1,"copath":"v000042/"}; for the absent
        // one the brace follows the 1 directly.
        server.answer(u"custlogin"_s,
                      plain + (copath.isEmpty() ? QString() : u",\"copath\":"_s + copath) + u'}');
        server.answer(u"logout"_s, uR"({"status":"1"})"_s);
        TestApp app(&server);
        app.start();
        // The account typed is not "tolv", so a result of "tolv/" comes from the configuration and
        // not from the login box.
        typeLogin(u"newshop"_s, u"admin"_s, u"pw"_s);
        MainProgram::Get().btnLogin->click();
        QVERIFY(Consts::isLogined);
        QCOMPARE(Consts::CoPath, taken);
        // The vendor's pictures are asked for in that folder.
        const QString logo = u"/public/"_s + taken + u"/Images/logo/LOGO0108.JPG"_s;
        // The path taken ends in a slash and the next part starts with one, so the request counted
        // is /public/v000042//Images/logo/LOGO0108.JPG for the first row.
        ResManager::Get().SelectWeborLocalImage(u"logo/"_s, u"LOGO0108.JPG"_s);
        QCOMPARE(server.count(logo), 1);

        SolkMain::Get().onbtnLogoutClick();
        QCOMPARE(Consts::CoPath, AppConfig::companyPath());
        // The second login is answered without a path, so a folder kept from the first one would
        // show up here.
        server.answer(u"custlogin"_s, plain + u'}');
        typeLogin(u"newshop"_s, u"admin"_s, u"pw"_s);
        MainProgram::Get().btnLogin->click();
        QVERIFY(Consts::isLogined);
        QCOMPARE(Consts::CoPath, u"tolv/"_s);
    }

    void rememberedLoginOnAndOff() {
        ScriptedServer server;
        scriptVendor(server);
        {
            TestApp app(&server);
            app.start();
            typeLogin(u"tolv"_s, u"s01"_s, u"secret"_s);
            // Switched on before the click, since it is the login that stores the three fields.
            MainProgram::Get().SaveLoginPwd->toggle();
            MainProgram::Get().btnLogin->click();
            QCOMPARE(AppConfig::text(u"SaveLoginVendor"_s), u"TOLV"_s);
            QCOMPARE(AppConfig::text(u"SaveLoginSale"_s), u"S01"_s);
            // The password goes to the credential store, while the account and the salesman name
            // go to the settings.
            QCOMPARE(app.credentials->entries.value(u"SaveLoginPwd"_s), u"secret"_s);
            // Never in the clear in the settings file.
            QFile settings(AppConfig::settingsFile());
            QVERIFY(settings.open(QIODevice::ReadOnly));
            QVERIFY(!settings.readAll().contains("secret"));

            // The next start restores the three fields.
            const auto stored = app.credentials->entries;
            // Imitates a restart within the same TestApp: the registered objects are dropped, the
            // platform gets a new credential store with the old entries, and Consts goes back to
            // its defaults. What the login boxes show after this can only come from what was
            // stored.
            Registry::instance().reset();
            Platform::Get().setCredentials(std::make_unique<MemoryCredentials>());
            // The cast holds because the line above has just installed a MemoryCredentials.
            static_cast<MemoryCredentials&>(Platform::Get().credentials()).entries = stored;
            Platform::Get().endApplication = [] {};
            Consts::resetToDefaults();
            app.start();
            MainProgram& login = MainProgram::Get();
            QVERIFY(login.SaveLoginPwd->isOn());
            QCOMPARE(login.LoginVendortext->text(), u"TOLV"_s);
            QCOMPARE(login.LoginSaletext->text(), u"S01"_s);
            QCOMPARE(login.LoginPwdtext->text(), u"secret"_s);
            // Restoring also fills Consts, not only the boxes, so the login can be clicked without
            // typing anything.
            QCOMPARE(Consts::CurrentPwd, u"secret"_s);
            QCOMPARE(Consts::CurrentSaleNo, u"S01"_s);

            // Switched off, a login forgets all three.
            login.SaveLoginPwd->toggle();
            login.btnLogin->click();
            QVERIFY(AppConfig::text(u"SaveLoginVendor"_s).isEmpty());
            QVERIFY(AppConfig::text(u"SaveLoginSale"_s).isEmpty());
            // Read through Platform, since app.credentials does not refer to the store installed
            // after the restart.
            QVERIFY(Platform::Get().credentials().read(u"SaveLoginPwd"_s).isEmpty());
        }
    }

    void salesmanPermissionsArriveLater() {
        ScriptedServer server;
        scriptVendor(server, u"S01"_s);
        // Held so that the time between the sign-in and the arrival of the permissions can be
        // looked at.
        server.hold(u"getallowfunction"_s);
        TestApp app(&server);
        app.start();
        typeLogin(u"TOLV"_s, u"S01"_s, u"pw"_s);
        MainProgram::Get().btnLogin->click();
        SolkMain& main = SolkMain::Get();
        QVERIFY(Consts::isLogined);
        // Signed in already, but the menu entry stays hidden until the server has granted it.
        QVERIFY(!main.m_MenuMember->shown());
        QVERIFY(server.waitFor(u"getallowfunction"_s));
        const auto asked = server.requestsFor(u"getallowfunction"_s).first();
        QCOMPARE(asked.names(), (QStringList{u"vendor"_s, u"sale"_s, u"api_token"_s}));
        QCOMPARE(asked.value(u"sale"_s), u"S01"_s);
        server.release(u"getallowfunction"_s);
        QVERIFY(TestApp::waitUntil([&] { return main.m_MenuMember->shown(); }));
        QCOMPARE(Consts::FuncAllow.saleman, u"S01"_s);
        QVERIFY(main.m_MenuAddStock->shown() && main.m_MenuAdvImage->shown());
        // These entries stay hidden for S01 even after the answer, although ADMIN sees them.
        QVERIFY(!main.m_MenuSetup->shown() && !main.m_MenuVendor->shown() &&
                !main.m_MenuStockBand->shown());
    }

    // A second salesman never sees the first one's permissions, whether the first answer comes
    // late or the second request fails.
    void secondSignInStartsFromNoPermissions() {
        ScriptedServer server;
        scriptVendor(server, u"S01"_s);
        server.hold(u"getallowfunction"_s);
        TestApp app(&server);
        app.start();
        typeLogin(u"TOLV"_s, u"S01"_s, u"pw"_s);
        MainProgram::Get().btnLogin->click();
        QVERIFY(server.waitFor(u"getallowfunction"_s));
        // Signs out while the first request for permissions is still open, so its answer will come
        // in during the next salesman's session.
        SolkMain::Get().onbtnLogoutClick();

        scriptVendor(server, u"S02"_s);
        typeLogin(u"TOLV"_s, u"S02"_s, u"pw"_s);
        MainProgram::Get().btnLogin->click();
        QCOMPARE(Consts::CurrentSaleNo, u"S02"_s);
        // Waits for two requests in total, so both are held before the first is let go.
        QVERIFY(server.waitFor(u"getallowfunction"_s, 2));
        server.release(u"getallowfunction"_s, 1); // the first salesman's answer arrives late
        // Changed between the two releases, so the late first answer is a valid one and only the
        // second is an error.
        server.answer(u"getallowfunction"_s, u"gone"_s, 500);
        server.release(u"getallowfunction"_s); // the second one fails
        // Nothing should change on screen for the first answer, so there is no condition to wait
        // for and a fixed time is given.
        TestApp::settle(300);
        QVERIFY(dialogs().MessageDlg->shown()); // the failure was reported
        QVERIFY(!Consts::FuncAllow.addCust);
        QVERIFY(!Consts::FuncAllow.chgpwd);
        // This entry appears once S01's permissions are applied, as
        // salesmanPermissionsArriveLater() shows, so seeing it here would mean that the late
        // answer had been used for S02.
        QVERIFY(!SolkMain::Get().m_MenuMember->shown());
    }

    void newSalesmanGetsANumberSeries() {
        ScriptedServer server;
        scriptVendor(server);
        // The answer "null" means that this salesman has no number series yet, which makes the
        // sign-in create one.
        server.answer(u"getsysnumber"_s, u"null"_s);
        server.answer(u"addsysnumber"_s, uR"({"status":"1"})"_s);
        TestApp app(&server);
        app.start();
        typeLogin(u"TOLV"_s, u"ADMIN"_s, u"pw"_s);
        MainProgram::Get().btnLogin->click();
        // Read straight after the click: the series is created as part of the sign-in, without a
        // wait, and exactly once.
        const auto created = server.requestsFor(u"addsysnumber"_s);
        QCOMPARE(created.size(), 1);
        QCOMPARE(created.first().names(),
                 (QStringList{u"SaleInvoiceNo"_s, u"SaleOrderNo"_s, u"PurchaseOrderNo"_s,
                              u"QuotationNo"_s, u"VendorInvoiceNo"_s, u"sale"_s, u"vendor"_s,
                              u"custid"_s, u"api_token"_s}));
        QCOMPARE(created.first().value(u"SaleInvoiceNo"_s), u"00000000"_s);
        // The series is stored at zero and the screen shows the next number: 00000000 is sent and
        // 00000001 appears.
        QCOMPARE(SolkMain::Get().m_TxtBillNo->text(), u"00000001"_s);
    }
};

QTEST_MAIN(SignInTest)
#include "tst_signin.moc"
