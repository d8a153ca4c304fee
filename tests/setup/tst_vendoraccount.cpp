/*
 * Drives the editing, closing and data download of a vendor account against a scripted server, and
 * checks the requests sent, the messages shown and the panels left open. Each test builds its own
 * Fixture, which starts the application, puts a signed-in state into the static Consts fields and
 * scripts a default answer for the requests of the main path. A test then overrides single
 * answers, types into the panel objects and clicks their buttons. The closing panel is reached
 * through the company panel, so openClosing runs openCompany first. The last test loads the QML
 * screens and sends real key and mouse events.
 */
#include "TestApp.h"
#include "app/AppStart.h"
#include "catalogue/INDSMgr.h"
#include "content/LogoDSMgr.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/Scheduler.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "setup/EditVendorMain.h"
#include "setup/UnRegisterVendor.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The tests rely on details of this record: the mixed-case email must come back unchanged on
// saving, "phone" is the value expected as the mobile number, and "isRegistered" is the string
// "1", which must be read as true.
const QString Vendor = uR"({"vendorid":[{"number":"20002","name":"North Wind Trading",
    "address":"8 Harbour Rd","street":"Wan Chai","pcode":"000","attn":"Ms Ho","tel1":"2111 2222",
    "fax":"2111 3333","phone":"9876 5432","currency":"USD","email":"Owner@NorthWind.example",
    "URL":"northwind.example","discount":0,"balance":0,"isRegistered":"1","isChecked":"0",
    "isExpand":"0"}]})"_s;

// The ADMIN of vendor 20002 (account NORTHWIND) signed in, on the main screen.
struct Fixture {
    // Declared before app, which receives its address: members are built in this order and
    // destroyed in reverse, so the server exists for the whole life of the application object.
    ScriptedServer server;
    TestApp app{&server};
    // These three point at objects obtained through Get() once app.start() has run. The fixture
    // does not delete them.
    SolkMain* main = nullptr;
    EditVendorMain* company = nullptr;
    UnRegisterVendor* closing = nullptr;

    Fixture() {
        app.start();
        main = &SolkMain::Get();
        company = &EditVendorMain::Get();
        closing = &UnRegisterVendor::Get();
        // Consts holds static state that outlives a fixture, so the values are written again for
        // each test. The closing test, for instance, ends with isLogined false. Setting them
        // directly also means no custlogin is needed to sign in, which keeps that request out of
        // what commands() reports.
        Consts::CurrentVendor = u"20002"_s;
        Consts::CurrentVendorName = u"NORTHWIND"_s;
        Consts::CurrentSaleNo = u"ADMIN"_s;
        Consts::user_token = u"tok"_s;
        Consts::userCurrency = u"USD"_s;
        Consts::CurrentLogoName = u"20002-00001.JPG"_s;
        Consts::isLogined = true;
        Consts::FuncAllow.chgCompInfo = true;
        main->panelLogin->hide();
        main->panelStock->show();
        // Default answers for the path where everything succeeds. A test that needs another
        // outcome calls answer again for the same command before the click that sends it.
        server.answer(u"getonevendor"_s, Vendor);
        server.answer(u"savevendor"_s, uR"({"status":"1"})"_s);
        server.answer(u"checkvendornameandemail"_s, u"1"_s);
        // The token differs from the "tok" set above, so a test can tell whether the reply to this
        // sign-in was taken over.
        server.answer(u"custlogin"_s, uR"({"number":"ADMIN","name":"Admin","MTDSale":0,
            "api_token":"fresh","Logined":1})"_s);
        server.answer(u"deletevendorinfo"_s, uR"({"status":"1"})"_s);
    }
    // Waits twice because the request reaching the server comes before its reply is shown: TxRegNo
    // holding 20002 marks the record as loaded. Gives false if either wait fails.
    bool openCompany() {
        main->m_MenuVendor->click();
        return server.waitFor(u"getonevendor"_s) &&
               TestApp::waitUntil([&] { return company->TxRegNo->text() == u"20002"_s; });
    }
    // Returns void because QVERIFY leaves its function with a plain return on failure. That return
    // ends this helper, with the failure recorded for the running test.
    void openClosing() {
        QVERIFY(openCompany());
        company->btnUnRegister->click();
        QVERIFY(main->PnlConfirmUnRegister->shown());
    }
    // Gives the fields of the newest request for the command, or an empty list if there was none,
    // so that a comparison fails instead of last() being called on an empty list. Fields is a list
    // of pairs, not a map, so comparing it also checks the order of the fields.
    Fields last(const QString& command) const {
        const auto requests = server.requestsFor(command);
        return requests.isEmpty() ? Fields() : requests.last().fields;
    }
    // The result follows the order of this list, not the order of sending, and names a command
    // once however often it was sent. A check that stops at the password gives
    // checkvendornameandemail, custlogin.
    QStringList commands() const {
        QStringList sent;
        for (const QString& command :
             {u"checkvendornameandemail"_s, u"custlogin"_s, u"deletevendorinfo"_s})
            if (server.count(command) > 0)
                sent.append(command);
        return sent;
    }
    // Compares the whole text at this moment, without waiting. It serves texts that are not simply
    // looked up by number, such as a fixed text or one with a file path filled in.
    static bool messageIs(const QString& text) {
        MessageDlgs& dialogs = MessageDlgs::instance();
        return dialogs.MessageDlg->shown() && dialogs.TextMsg->text() == text;
    }
};

// Searches depth first, starting with root itself, and returns the first match or nullptr. It
// follows childItems, the visual children, which need not be the QObject children. root must not
// be null.
QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemNamed(child, name))
            return found;
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a partner ending in _data runs once for
// each row that partner adds, here with a new Fixture each time.
class VendorAccountTest : public QObject {
    Q_OBJECT
private slots:
    void companyPanelNeedsThePermission() {
        Fixture f;
        // Must come after the Fixture, whose constructor grants this permission.
        Consts::FuncAllow.chgCompInfo = false;
        f.main->onbtnMenuClick();
        f.main->m_MenuVendor->click();
        QVERIFY(TestApp::messageShows("00163"));
        QVERIFY(!f.main->panelEditVendor->shown());
        QVERIFY(f.main->menuIsDown());
        // Lets pending work run first; otherwise a request sent a little later would escape the
        // count of zero.
        TestApp::settle();
        QCOMPARE(f.server.count(u"getonevendor"_s), 0);
    }

    // The record is shown as read, saved as typed, and the panel closes on success.
    void companyPanelShowsAndSavesTheRecord() {
        Fixture f;
        QVERIFY(f.openCompany());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_EditVendorInfo);
        QCOMPARE(f.last(u"getonevendor"_s),
                 (Fields{{u"vendor"_s, u"20002"_s}, {u"api_token"_s, u"tok"_s}}));
        EditVendorMain& c = *f.company;
        QCOMPARE(c.TxCompName->text(), u"North Wind Trading"_s);
        // The record's "phone" is shown as the mobile number, kept in VendorRec.mobile and later
        // saved under the name "mobile"; "tel1" remains a separate field.
        QCOMPARE(c.TxMobile->text(), u"9876 5432"_s);
        QCOMPARE(c.TxEmail->text(), u"Owner@NorthWind.example"_s);
        QCOMPARE(c.VendorRec.mobile, u"9876 5432"_s);
        QVERIFY(c.VendorRec.mIsRegistered);
        QCOMPARE(c.VendorRec.mId, 1);
        // The label is the code in brackets followed directly by the currency's name from
        // TextImporter, with no space between them.
        QCOMPARE(c.LaCurreny->text(), u"(USD)"_s + TextImporter::GetCurryTextbyId(u"USD"_s)->name);
        QVERIFY(c.CurryImg->source().startsWith(u"qrc:/Countryimages/"_s));
        QCOMPARE(c.mCurrency, u"USD"_s);
        QCOMPARE(Consts::userCurrenysymbol, TextImporter::GetCurryTextbyId(u"USD"_s)->symbol);

        // A failed save keeps the panel with what was typed.
        c.TxCompName->edit(u"North Wind & Co"_s);
        // Replaces the default success with status 500, after the name was changed, so there is
        // typed text that a failed save could lose.
        f.server.answer(u"savevendor"_s, u"down"_s, 500);
        c.btnRegister->click();
        QVERIFY(TestApp::messageShows("00069"));
        QVERIFY(f.main->panelEditVendor->shown());
        QCOMPARE(c.TxCompName->text(), u"North Wind & Co"_s);

        // Choosing a logo must update both the picture on the panel and Consts::CurrentLogoName.
        // The save below then has to send 20002-00007.JPG as picturename instead of the fixture's
        // 20002-00001.JPG.
        emit LogoDSMgr::Get().logoChosen(u"20002-00007.JPG"_s);
        QVERIFY(c.LogoImage->source().endsWith(u"20002-00007.JPG"_s));
        QCOMPARE(Consts::CurrentLogoName, u"20002-00007.JPG"_s);
        // Without this the second save would meet the 500 answer again.
        f.server.answer(u"savevendor"_s, uR"({"status":"1"})"_s);
        c.btnRegister->click();
        // The full request in sending order. Only name and picturename differ from the starting
        // state; discount, balance and the three "is" flags of the record are not sent back.
        const Fields expected = {{u"number"_s, u"20002"_s},
                                 {u"name"_s, u"North Wind & Co"_s},
                                 {u"address"_s, u"8 Harbour Rd"_s},
                                 {u"street"_s, u"Wan Chai"_s},
                                 {u"pcode"_s, u"000"_s},
                                 {u"tel1"_s, u"2111 2222"_s},
                                 {u"fax"_s, u"2111 3333"_s},
                                 {u"email"_s, u"Owner@NorthWind.example"_s},
                                 {u"URL"_s, u"northwind.example"_s},
                                 {u"attn"_s, u"Ms Ho"_s},
                                 {u"currency"_s, u"USD"_s},
                                 {u"mobile"_s, u"9876 5432"_s},
                                 {u"picturename"_s, u"20002-00007.JPG"_s},
                                 {u"api_token"_s, u"tok"_s},
                                 {u"vendor"_s, u"20002"_s}};
        QCOMPARE(f.last(u"savevendor"_s), expected);
        QVERIFY(TestApp::messageShows("00072"));
        QVERIFY(!f.main->panelEditVendor->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
    }

    // Each check in turn: the first that fails is shown for 2 seconds, puts the focus back and
    // sends nothing further.
    void closingChecksInOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("belong");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("sent");
        const QString e = u"owner@northwind.example"_s;
        const QString ok = uR"({"api_token":"fresh"})"_s;
        const QStringList none;
        const QStringList check = {u"checkvendornameandemail"_s};
        const QStringList both = {u"checkvendornameandemail"_s, u"custlogin"_s};
        // In the message column TOLV is no message number but a marker for the fixed
        // ReservedAccountText. In the focus column an empty string marks the row where all checks
        // pass. The first two rows use lower case, so the reserved names must be matched whatever
        // case is typed.
        QTest::newRow("VARN") << u"varn"_s << e << u"pw"_s << u"1"_s << ok << u"00212"_s
                              << u"TxRegUserName"_s << none;
        QTest::newRow("TOLV") << u"tolv"_s << e << u"pw"_s << u"1"_s << ok << u"TOLV"_s
                              << u"TxRegUserName"_s << none;
        // All three fields are empty, which proves the order: the name's 00057 must win over 00126
        // for the e-mail and 00061 for the password.
        QTest::newRow("no name") << QString() << QString() << QString() << u"1"_s << ok
                                 << u"00057"_s << u"TxRegUserName"_s << none;
        QTest::newRow("no e-mail") << u"northwind"_s << QString() << u"pw"_s << u"1"_s << ok
                                   << u"00126"_s << u"TxRegEmail"_s << none;
        QTest::newRow("no password") << u"northwind"_s << e << QString() << u"1"_s << ok
                                     << u"00061"_s << u"TxPassword"_s << none;
        QTest::newRow("name and e-mail apart") << u"northwind"_s << e << u"pw"_s << u"0"_s << ok
                                               << u"00132"_s << u"TxRegEmail"_s << check;
        // An answer that is not a number counts like "0": same message, same focus, and custlogin
        // is not sent.
        QTest::newRow("not a number") << u"northwind"_s << e << u"pw"_s << u"yes"_s << ok
                                      << u"00132"_s << u"TxRegEmail"_s << check;
        // An object without api_token and, in the next row, an entirely empty reply both count as
        // a failed sign-in.
        QTest::newRow("wrong password") << u"northwind"_s << e << u"pw"_s << u"1"_s << u"{}"_s
                                        << u"00065"_s << u"TxRegUserName"_s << both;
        QTest::newRow("empty answer") << u"northwind"_s << e << u"pw"_s << u"1"_s << QString()
                                      << u"00065"_s << u"TxRegUserName"_s << both;
        QTest::newRow("all pass") << u"northwind"_s << e << u"pw"_s << u"1"_s << ok << u"00063"_s
                                  << QString() << both;
    }
    void closingChecksInOrder() {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, belong);
        QFETCH(QString, login);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QStringList, sent);
        Fixture f;
        f.openClosing();
        // Set after the panel is open and before btnContinue is clicked, replacing the fixture's
        // passing answers with those of the row.
        f.server.answer(u"checkvendornameandemail"_s, belong);
        f.server.answer(u"custlogin"_s, login);
        UnRegisterVendor& c = *f.closing;
        c.TxRegUserName->edit(name);
        c.TxRegEmail->edit(email);
        c.TxPassword->edit(password);
        c.btnContinue->click();
        TestApp::settle();

        const QString shown = message == u"TOLV"_s ? UnRegisterVendor::ReservedAccountText
                                                   : TextImporter::GetLangTextbyId(message);
        // On failure the text actually shown is printed, since the condition alone would only say
        // false.
        QVERIFY2(Fixture::messageIs(shown), qPrintable(MessageDlgs::instance().TextMsg->text()));
        QCOMPARE(f.commands(), sent);
        QVERIFY(f.main->PnlConfirmUnRegister->shown());
        QCOMPARE(Consts::isLogined, true);
        if (!focus.isEmpty()) {
            // Tests all three fields, not just the expected one: for TxRegEmail the name and
            // password fields must be without focus.
            for (InputField* field : {c.TxRegUserName, c.TxRegEmail, c.TxPassword})
                QCOMPARE(field->focused(), field->objectName() == focus);
            // Holds for the rows that reach custlogin too: a reply without a token must not
            // overwrite the current one.
            QCOMPARE(Consts::user_token, u"tok"_s);
            // A timed message: gone after 2 seconds.
            f.app.scheduler->advance(2);
            QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
        } else {
            QVERIFY(MessageDlgs::instance().BtnYes->shown());
            // The new token is taken over as soon as the sign-in succeeds, before the question is
            // answered, so it is already in place when No is clicked.
            QCOMPARE(Consts::user_token, u"fresh"_s);
            // No: nothing happens.
            MessageDlgs::instance().BtnOKNo->click();
            TestApp::settle();
            QCOMPARE(f.server.count(u"deletevendorinfo"_s), 0);
            QVERIFY(f.main->PnlConfirmUnRegister->shown());
        }
    }

    // The back key closes the closing panel first, then the company panel as its Cancel does.
    void backKeyLeavesAsTheExitsDo() {
        Fixture f;
        f.openClosing();
        // Typed so that the later check for an empty field proves that leaving the panel clears
        // the password.
        f.closing->TxPassword->edit(u"secret"_s);
        f.main->onEscapeKey();
        QVERIFY(!f.main->PnlConfirmUnRegister->shown());
        QVERIFY(f.closing->TxPassword->text().isEmpty());
        QVERIFY(f.main->panelEditVendor->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_EditVendorInfo);
        // The first key press left the company panel open in its edit mode; this second one closes
        // it and must bring wkMode back to idle, with the stock panel still showing.
        f.main->onEscapeKey();
        QVERIFY(!f.main->panelEditVendor->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        QVERIFY(f.main->panelStock->shown());
    }

    // The address is compared in lower case and closed as typed; the closing signs out.
    void closingSendsTheAddressAsTyped() {
        Fixture f;
        f.openClosing();
        UnRegisterVendor& c = *f.closing;
        // The name is prefilled from Consts::CurrentVendorName, while the e-mail has to be typed
        // by the user.
        QCOMPARE(c.TxRegUserName->text(), u"NORTHWIND"_s);
        QVERIFY(c.TxRegEmail->text().isEmpty());
        c.TxRegEmail->edit(u"Owner@NorthWind.Example"_s);
        c.TxPassword->edit(u"solk2026"_s);
        c.btnContinue->click();
        QCOMPARE(f.last(u"checkvendornameandemail"_s),
                 (Fields{{u"name"_s, u"NORTHWIND"_s},
                         {u"email"_s, u"owner@northwind.example"_s},
                         {u"vendor"_s, u"20002"_s}}));
        // The typed name and password are sent together with the current salesman, ADMIN. The
        // password must be the result of Common::LockPass, not the plain text.
        QCOMPARE(f.last(u"custlogin"_s),
                 (Fields{{u"auth_name"_s, u"NORTHWIND"_s},
                         {u"custid"_s, u"0000000"_s},
                         {u"auth_sale"_s, u"ADMIN"_s},
                         {u"auth_password"_s, Common::LockPass(u"solk2026"_s)},
                         {u"vendor"_s, u"20002"_s}}));
        QVERIFY(TestApp::messageShows("00063"));
        MessageDlgs::instance().BtnYes->click();
        // Carries "fresh", the token from the custlogin reply just before, where the fixture had
        // set "tok".
        QCOMPARE(f.last(u"deletevendorinfo"_s), (Fields{{u"name"_s, u"NORTHWIND"_s},
                                                        {u"email"_s, u"Owner@NorthWind.Example"_s},
                                                        {u"api_token"_s, u"fresh"_s},
                                                        {u"vendor"_s, u"20002"_s}}));
        QVERIFY(!Consts::isLogined);
        QVERIFY(f.main->panelLogin->shown());
        for (Panel* gone :
             {f.main->PnlConfirmUnRegister, f.main->panelEditVendor, f.main->panelStock})
            QVERIFY(!gone->shown());
        QVERIFY(c.TxPassword->text().isEmpty());
    }

    // A closing the server refuses leaves the salesman signed in on the closing panel.
    void refusedClosingStaysSignedIn_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Only the error "signin" has its own message, 00889. Another error and a reply that is
        // not JSON share 00890, and status 500 gives 00069, as a failed save does.
        QTest::newRow("sign-in too old")
            << uR"({"status":"0","error":"signin"})"_s << 200 << u"00889"_s;
        QTest::newRow("refused") << uR"({"status":"0","error":"mismatch"})"_s << 200 << u"00890"_s;
        QTest::newRow("unreadable") << u"ok"_s << 200 << u"00890"_s;
        QTest::newRow("server failure") << u"error"_s << 500 << u"00069"_s;
    }
    void refusedClosingStaysSignedIn() {
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(QString, message);
        Fixture f;
        // Only the last request is changed; the name check and the sign-in keep the fixture's
        // passing answers, so the question appears and Yes can be clicked.
        f.server.answer(u"deletevendorinfo"_s, answer, status);
        f.openClosing();
        f.closing->TxRegEmail->edit(u"owner@northwind.example"_s);
        f.closing->TxPassword->edit(u"pw"_s);
        f.closing->btnContinue->click();
        MessageDlgs::instance().BtnYes->click();
        QVERIFY(TestApp::messageShows(message.toLatin1().constData()));
        QVERIFY(Consts::isLogined);
        QVERIFY(f.main->PnlConfirmUnRegister->shown());
        QVERIFY(f.main->panelEditVendor->shown());
        QVERIFY(!f.main->panelLogin->shown());
    }

    void downloadSavesTheDataInTheDownloadFolder() {
        Fixture f;
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        // Starts without files from an earlier run: they would break the isEmpty check below and
        // could push the first saved file to a numbered name.
        QDir(folder).removeRecursively();
        f.openClosing();
        // Two replies that are not an archive: this text has its own message, 00090, and other
        // content gives 00888. Neither may leave a file in the folder.
        f.server.answer(u"exportvendordata"_s, u"Authentication error"_s);
        f.closing->btnDownload->click();
        QVERIFY(TestApp::messageShows("00090"));
        f.server.answer(u"exportvendordata"_s, u"<html>proxy</html>"_s);
        f.closing->btnDownload->click();
        QVERIFY(TestApp::messageShows("00888"));
        QVERIFY(QDir(folder).isEmpty());

        // Begins with the four bytes that open a ZIP archive. The space after \x04 also ends the
        // hex escape, so the text that follows is not read as part of it.
        const QByteArray zip("PK\x03\x04 the data");
        f.server.answer(u"exportvendordata"_s, zip);
        // The same download twice on one day: the first file must stay, and the second gets " (2)"
        // before the extension. %1 is the date as eight digits, taken from the Scheduler's clock.
        for (const char* name : {"NORTHWIND-data-%1.zip", "NORTHWIND-data-%1 (2).zip"}) {
            f.closing->btnDownload->click();
            const QString path = QDir(folder).filePath(QString::fromLatin1(name).arg(
                Scheduler::instance().currentDateTime().date().toString(u"yyyyMMdd"_s)));
            QFile saved(path);
            QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(path));
            QCOMPARE(saved.readAll(), zip);
            // Message 00887 has the placeholder {0}, which is filled with the full path written
            // with the platform's separators.
            QVERIFY(Fixture::messageIs(TextImporter::GetLangTextbyId("00887").replace(
                u"{0}"_s, QDir::toNativeSeparators(path))));
        }
        // The token is still "tok" because a download needs no new sign-in, unlike the closing.
        QCOMPARE(f.last(u"exportvendordata"_s),
                 (Fields{{u"vendor"_s, u"20002"_s}, {u"api_token"_s, u"tok"_s}}));
        QVERIFY(Consts::isLogined);
        QDir(folder).removeRecursively();
    }

    // On the real screens: the name is upper-cased as it is typed, and TOLV is refused with its
    // fixed text before anything is sent.
    void screenUpperCasesTheTypedName() {
        Fixture f;
        // Declared after the fixture so that it is destroyed first, while the application objects
        // its screens use still exist.
        QQmlApplicationEngine engine;
        AppStart::prepareEngine(engine);
        engine.load(QUrl(u"qrc:/Solk/ui/qml/Main.qml"_s));
        // The list of root objects stays empty if the QML could not be loaded.
        QVERIFY(!engine.rootObjects().isEmpty());
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        // Key and mouse events are sent to this window below, so it has to be exposed first.
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        f.openClosing();
        QQuickItem* panel = nullptr;
        // Searches again on each try, because the panel may not exist or be visible yet. The
        // lambda captures panel by reference, which leaves the found item there for the lines
        // below.
        QVERIFY(TestApp::waitUntil([&] {
            panel = itemNamed(window->contentItem(), u"CloseAccountPanel"_s);
            return panel && panel->isVisible();
        }));
        // The registration panel of the login screen has a field of the same name.
        QQuickItem* field = itemNamed(panel, u"TxRegUserName"_s);
        QVERIFY(field);
        // The field is a wrapper whose "input" property holds the item that takes the keys. The
        // cast gives nullptr if the property is missing or of another type.
        auto* input = qvariant_cast<QQuickItem*>(field->property("input"));
        QVERIFY(input);
        input->forceActiveFocus();
        // Selects the prefilled NORTHWIND so that the first key replaces it; otherwise the letters
        // would be added to that name.
        QMetaObject::invokeMethod(input, "selectAll");
        // A QByteArray yields just the four letters, whereas looping over the literal itself would
        // also send its terminating zero.
        for (char c : QByteArray("tolv"))
            QTest::keyClick(window, c);
        // The value behind the screen is compared at once; the text of the input item is compared
        // with retries, since it may follow later.
        QCOMPARE(f.closing->TxRegUserName->text(), u"TOLV"_s);
        QTRY_COMPARE(input->property("text").toString(), u"TOLV"_s);
        f.closing->TxRegEmail->edit(u"sales@tolv.example"_s);
        f.closing->TxPassword->edit(u"pw"_s);
        QQuickItem* button = itemNamed(window->contentItem(), u"btnContinue"_s);
        QVERIFY(button && button->isVisible());
        // mouseClick expects window coordinates, so the button's centre is mapped from its own
        // coordinates to the scene.
        QTest::mouseClick(
            window, Qt::LeftButton, {},
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QVERIFY(Fixture::messageIs(UnRegisterVendor::ReservedAccountText));
        // Gives a late request time to appear before the list of sent commands is checked to be
        // empty.
        TestApp::settle();
        QVERIFY(f.commands().isEmpty());
    }
};

// Supplies main, which creates the application object and runs the tests. The moc include after it
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(VendorAccountTest)
#include "tst_vendoraccount.moc"
