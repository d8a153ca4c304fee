/*
 * Drives the setup panel's controller against a scripted server and checks both what the panel
 * shows and what it sends. Each test builds a Fixture, which starts the application, writes the
 * sign-in state into the static Consts values and scripts the default answers. The test then
 * replaces answers where needed, opens the panel through its menu button, works the controls and
 * reads back control states, recorded requests and Consts. Because that state is global, it has to
 * be set before the panel is opened, and so do answers that opening will fetch. Two tests also
 * load the QML scene, to check what is visible and to click in it.
 */
#include "TestApp.h"
#include "app/AppStart.h"
#include "core/AppConfig.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/Registry.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"
#include "i18n/MoneyText.h"
#include "i18n/TextImporter.h"
#include "invoices/InvoiceFunctionScript.h"
#include "setup/PageSelecter.h"
#include "setup/RegisterForm.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The order matters, as the tests pick salesmen by position: 0 is ADMIN, 1 is S01 and 2 is S02.
const QString Salesmen =
    uR"({"sale":[{"number":"ADMIN","name":"Boss","Logined":1},{"number":"S01","name":"Amy","Logined":1},{"number":"S02","name":"Ben","Logined":0}]})"_s;
// The first entry carries the customer id the fixture signs in with, so the account list drops it.
// Index 0 of that list is then Shop B (0000102) and index 1 is Shop C (0000103).
const QString Users =
    uR"({"user":[{"number":"C1","customerid":"0000000","name":"Own shop"},{"number":"C2","customerid":"0000102","name":"Shop B"},{"number":"C3","customerid":"0000103","name":"Shop C"}]})"_s;

// Searches depth first through the visual children and returns the first match, or null when there
// is none. The root itself is tested too and must not be null. When a name may occur on several
// screens, start from a narrower root.
QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

// The setup panel of vendor V for a salesman with the setup permission.
struct Fixture {
    // Declared before app because app is constructed with its address. Members are destroyed in
    // reverse order, so the QML engine goes first, then the application, and the server last.
    ScriptedServer server;
    TestApp app;
    // Points at the object PageSelecter::Get() returns and is not owned here; it is set once the
    // application has started.
    PageSelecter* setup = nullptr;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    // The salesman decides both the signed-in number and the admin function; the language is
    // handed to the application. The defaults give ADMIN in English.
    explicit Fixture(const QString& salesman = u"ADMIN"_s, const QString& language = u"en"_s)
        : app(&server, language) {
        // The assignments below come after the start, so they replace whatever it left in these
        // static values.
        app.start();
        setup = &PageSelecter::Get();
        Consts::CurrentVendor = u"V"_s;
        Consts::CurrentVendorName = u"ACME"_s;
        Consts::user_token = u"tok"_s;
        Consts::CurrentCustomerid = u"0000000"_s;
        Consts::CurrentSaleNo = salesman;
        Consts::userCurrency = u"HKD"_s;
        Consts::CurrentCurrency = u"HKD"_s;
        Consts::SaleAmtOfThisMonth = 1234.5;
        Consts::isLogined = true;
        SaleDSMgr::Get().SetAdminFunction(salesman == u"ADMIN"_s);
        // Set for whichever salesman signs in. Tests that clear the permissions have to set this
        // one again before opening the panel.
        Consts::FuncAllow.chgSysSetting = true;
        server.answer(u"getallsaleman"_s, Salesmen);
        server.answer(u"getalluser"_s, Users);
        // By default a salesman has no permission record. Tests that need one script their own
        // answer before choosing him.
        server.answer(u"getallowfunction"_s, QString());
        server.answer(u"setallowfunction"_s, uR"({"status":"1"})"_s);
        server.answer(u"setpassword"_s, uR"({"status":"1"})"_s);
        server.answer(u"updatecustomersaleman"_s, uR"({"status":"1"})"_s);
        server.answer(u"updateusercurrency"_s, uR"({"status":"1"})"_s);
        server.answer(u"setvendorviewpermission"_s, u"1"_s);
    }
    // Goes through the menu button rather than calling the controller, so the button's own
    // handling is tested as well. It may be called repeatedly, which the first test uses to count
    // requests.
    void open() { SolkMain::Get().m_MenuSetup->click(); }
    // The real screens, offscreen.
    void showScreens() {
        // Swaps the login panel for the stock panel before the scene is loaded, so the scene
        // starts in the signed-in state.
        SolkMain::Get().panelLogin->hide();
        SolkMain::Get().panelStock->show();
        engine = std::make_unique<QQmlApplicationEngine>();
        AppStart::prepareEngine(*engine);
        engine->load(QUrl(u"qrc:/Solk/ui/qml/Main.qml"_s));
        QVERIFY(!engine->rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        // Waits for the window to be exposed, because the callers go on to check visibility and
        // send mouse clicks to it.
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
    }
    // Needs showScreens() first, since it searches the window. An item's isVisible() is false when
    // an ancestor is hidden, so this also notices a closed page around the control. A name that
    // isn't found counts as not on screen.
    bool onScreen(const char* name) const {
        QQuickItem* found = itemNamed(window->contentItem(), QString::fromLatin1(name));
        return found && found->isVisible();
    }
    // Gives the fields of the latest request for the command, or an empty list if none was sent.
    // Comparisons with it are order-sensitive, so an expected list must name the fields in the
    // order they are sent.
    Fields last(const QString& command) const {
        const auto requests = server.requestsFor(command);
        return requests.isEmpty() ? Fields() : requests.last().fields;
    }
    // The result follows the order of permissionToggles(). The tests compare it with lists that
    // flagFields() indexes by AllowFuncInfo::flags(), so the two orders must agree.
    QList<bool> toggles() const {
        QList<bool> on;
        for (const auto& [toggle, field] : setup->permissionToggles())
            on.append(toggle->isOn());
        return on;
    }
    void typePasswords(const QString& first, const QString& second) {
        setup->InputNewPwd->edit(first);
        setup->InputConfirmPwd->edit(second);
    }
};

// The length must match the number of permission flags: flagFields() reads one entry per flag, and
// toggles() is compared with the whole list. Adding a flag means changing this number.
QList<bool> all(bool on) {
    return QList<bool>(15, on);
}

// Builds the fields expected when a permission record is saved: the salesman, one "1" or "0" per
// flag, then vendor and token. With only on[0] set, the first flag is sent as "1" and the others
// as "0". The list must have an entry for every flag.
Fields flagFields(const QString& sale, const QList<bool>& on) {
    Fields fields = {{u"sale"_s, sale}};
    const auto& flags = AllowFuncInfo::flags();
    for (qsizetype i = 0; i < flags.size(); ++i)
        fields.append({QLatin1String(flags[i].name), on[i] ? u"1"_s : u"0"_s});
    return fields + Fields{{u"vendor"_s, u"V"_s}, {u"api_token"_s, u"tok"_s}};
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data. A test with data runs once per row, and each run builds a new Fixture.
class SetupTest : public QObject {
    Q_OBJECT
private slots:
    // Opening fills the first page once per sign-in; the account drop-down leaves out the
    // signed-in scope's own account.
    void opensOnTheGeneralPage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("toggle");
        QTest::newRow("en") << u"en"_s << u"TgEnglish"_s;
        QTest::newRow("zh-tw") << u"zh-tw"_s << u"TgTradChinese"_s;
        QTest::newRow("zh-cn") << u"zh-cn"_s << u"TgSampChinese"_s;
    }
    void opensOnTheGeneralPage() {
        QFETCH(QString, language);
        QFETCH(QString, toggle);
        // Signing in as S01 rather than ADMIN makes the preselected index 1, so a drop-down that
        // merely stayed on its first entry would fail below.
        Fixture f(u"S01"_s, language);
        f.open();
        PageSelecter& s = *f.setup;
        QVERIFY(SolkMain::Get().panelSetup->shown());
        QVERIFY(s.m_Page1->shown() && !s.m_Page2->shown());
        QCOMPARE(s.SaleAmtThisMonth->text(), MoneyText::of(1234.5));
        // No time has been typed here, so the field shows 4, the same fallback promoteTime()
        // passes to AppConfig::integer().
        QCOMPARE(s.InputPromoteTime->text(), u"4"_s);
        // Compares all three toggles with the row's name, so exactly one may be on.
        for (Toggle* each : {s.TgEnglish, s.TgTradChinese, s.TgSampChinese})
            QCOMPARE(each->isOn(), each->objectName() == toggle);
        QVERIFY(s.CurrencyDp->currentText().startsWith(u"(HKD)"_s));
        QCOMPARE(s.SalemanDp->texts(), (QStringList{u"ADMIN"_s, u"S01"_s, u"S02"_s}));
        QCOMPARE(s.SalemanDp->index(), 1);
        QCOMPARE(s.UserSaleDp->index(), 1);
        QCOMPARE(s.UserDp->texts(), (QStringList{u"Shop B"_s, u"Shop C"_s}));
        // No account is preselected; -1 means that nothing is chosen.
        QCOMPARE(s.UserDp->index(), -1);
        // CustidItems runs parallel to the drop-down texts. Leaving out the own shop must remove
        // it from both lists, or a choice would be sent with another account's id.
        QCOMPARE(SaleDSMgr::Get().CustidItems, (QStringList{u"0000102"_s, u"0000103"_s}));
        QCOMPARE(f.last(u"getallsaleman"_s), (Fields{{u"custid"_s, u"0000000"_s},
                                                     {u"api_token"_s, u"tok"_s},
                                                     {u"vendor"_s, u"V"_s}}));
        QCOMPARE(f.last(u"getalluser"_s),
                 (Fields{{u"api_token"_s, u"tok"_s}, {u"vendor"_s, u"V"_s}}));

        s.onExitClick();
        QVERIFY(!SolkMain::Get().panelSetup->shown());
        // The token is unchanged, so reopening must not fetch the lists again and the count stays
        // at 1.
        f.open();
        QCOMPARE(f.server.count(u"getallsaleman"_s), 1);
        // A different token is what marks a new sign-in; the next opening fetches again and the
        // count becomes 2.
        Consts::user_token = u"tok2"_s; // another sign-in
        f.open();
        QCOMPARE(f.server.count(u"getallsaleman"_s), 2);
    }

    // ADMIN sees the salesman and the permissions; a salesman with only chgpwd the two password
    // fields alone, and OK changes his password and no permission; one without it stays on the
    // first page.
    void passwordPagePerSalesman_data() {
        QTest::addColumn<QString>("salesman");
        QTest::addColumn<bool>("chgpwd");
        QTest::newRow("ADMIN") << u"ADMIN"_s << true;
        QTest::newRow("only chgpwd") << u"S02"_s << true;
        QTest::newRow("without chgpwd") << u"S01"_s << false;
    }
    void passwordPagePerSalesman() {
        QFETCH(QString, salesman);
        QFETCH(bool, chgpwd);
        Fixture f(salesman);
        if (salesman != u"ADMIN"_s) {
            // Clearing comes first because setAll(false) also removes chgSysSetting, which is then
            // restored along with the row's chgpwd value.
            Consts::FuncAllow.setAll(false);
            Consts::FuncAllow.chgpwd = chgpwd;
            Consts::FuncAllow.chgSysSetting = true;
        }
        f.showScreens();
        f.open();
        PageSelecter& s = *f.setup;
        // No account is chosen yet, and the screen shows none.
        QQuickItem* accounts = itemNamed(f.window->contentItem(), u"UserDp"_s);
        QVERIFY(accounts);
        // Reads the QML control itself, to check that the controller's index -1 appears as an
        // empty text and not as the first account.
        QCOMPARE(accounts->property("displayText").toString(), QString());
        f.setup->m_btnPage2->click();
        // A refused salesman gets the message and stays on page 1, so there is nothing further to
        // check in this row.
        if (!chgpwd) {
            QVERIFY(TestApp::messageShows("00163"));
            QVERIFY(s.m_Page1->shown() && !s.m_Page2->shown());
            return;
        }
        f.app.scheduler->frame();
        TestApp::settle();
        const bool admin = salesman == u"ADMIN"_s;
        QVERIFY(f.onScreen("m_Page2"));
        QCOMPARE(f.onScreen("SalemanDp"), admin);
        QCOMPARE(f.onScreen("FuncScrollView"), admin);
        QVERIFY(f.onScreen("InputNewPwd") && f.onScreen("InputConfirmPwd"));
        // With the salesman list hidden, the focus goes straight to the new password field. ADMIN
        // has a salesman to pick first, so the field is not focused.
        QCOMPARE(s.InputNewPwd->focused(), !admin);
        if (admin) {
            QCOMPARE(s.SalemanDp->currentText(), u"ADMIN"_s);
            QCOMPARE(f.toggles(), all(true));
        }

        f.typePasswords(u"new pass"_s, u"new pass"_s);
        // setIndex() moves the selection without the record request that choose() sends in
        // chosenSalesmansPermissions(). With no record scripted, such a request would lead to a
        // creating setallowfunction and upset the count at the end.
        if (admin)
            s.SalemanDp->setIndex(2);
        s.m_OK->click();
        // ADMIN changes the password of the chosen S02, while a salesman changes his own. What is
        // sent is the result of Common::LockPass(), not the typed text.
        QCOMPARE(f.last(u"setpassword"_s), (Fields{{u"number"_s, admin ? u"S02"_s : salesman},
                                                   {u"pwd"_s, Common::LockPass(u"new pass"_s)},
                                                   {u"vendor"_s, u"V"_s},
                                                   {u"custid"_s, u"0000000"_s},
                                                   {u"api_token"_s, u"tok"_s}}));
        QVERIFY(TestApp::messageShows("00147"));
        QVERIFY(s.InputNewPwd->text().isEmpty() && s.InputConfirmPwd->text().isEmpty());
        // Lets pending requests arrive before counting. One OK click saves password and
        // permissions together for ADMIN, but the password alone for a salesman, so a late
        // setallowfunction has to be caught here.
        TestApp::settle();
        QCOMPARE(f.server.count(u"setallowfunction"_s), admin ? 1 : 0);
    }

    // OK's checks before a password is sent.
    void passwordChecks_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("salesmanIndex");
        QTest::addColumn<QString>("message");
        // Two blanks count as empty. The second password differs, yet no message is expected, so
        // the check for an empty password has to come before the comparison of the two.
        QTest::newRow("empty") << u"  "_s << u"abc"_s << 2 << QString();
        QTest::newRow("differ") << u"abc"_s << u"abd"_s << 2 << u"00064"_s;
        // The passwords match, so the missing salesman is the only thing that can stop this row.
        QTest::newRow("no salesman") << u"abc"_s << u"abc"_s << -1 << u"00057"_s;
    }
    void passwordChecks() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, salesmanIndex);
        QFETCH(QString, message);
        Fixture f;
        f.open();
        f.setup->m_btnPage2->click();
        f.app.scheduler->frame();
        // Set after the page is opened, so that the row's index replaces the preselected salesman;
        // -1 clears the choice.
        f.setup->SalemanDp->setIndex(salesmanIndex);
        f.typePasswords(first, second);
        f.setup->m_OK->click();
        TestApp::settle();
        QCOMPARE(f.server.count(u"setpassword"_s), 0);
        if (message.isEmpty())
            QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
        else
            QVERIFY(TestApp::messageShows(message.toLatin1().constData()));
        // After a failed check the typed text stays in the field, whereas a successful change
        // empties it.
        QCOMPARE(f.setup->InputNewPwd->text(), first);
    }

    // ADMIN choosing a salesman shows his record: a flag is on only for the number 1; a
    // salesman without a record gets one with every permission off; OK saves the toggles.
    void chosenSalesmansPermissions_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<bool>>("shown");
        QTest::addColumn<bool>("created");
        QList<bool> some = all(false);
        some[0] = true; // chgpwd 1
        QTest::newRow("no record") << QString() << all(false) << true;
        // Only chgpwd, the number 1, switches on. The number 0, the text "1", the value true and
        // 1.5 all leave their flags off, and so does a flag missing from the record.
        QTest::newRow("values")
            << uR"({"allow":[{"saleman":"S02","chgpwd":1,"modCust":0,"delCust":"1","addCust":true,"delInv":1.5}]})"_s
            << some << false;
    }
    void chosenSalesmansPermissions() {
        QFETCH(QString, answer);
        QFETCH(QList<bool>, shown);
        QFETCH(bool, created);
        Fixture f;
        f.server.answer(u"getallowfunction"_s, answer);
        f.open();
        f.setup->m_btnPage2->click();
        f.app.scheduler->frame();
        f.setup->SalemanDp->choose(2);
        QVERIFY(f.server.waitFor(u"getallowfunction"_s));
        // The request reaching the server is not enough, as the answer still has to be applied.
        // LocalFunc naming S02 shows that it has been, so the toggles can be read.
        QVERIFY(TestApp::waitUntil([&] { return f.setup->LocalFunc.saleman == u"S02"_s; }));
        QCOMPARE(
            f.last(u"getallowfunction"_s),
            (Fields{{u"vendor"_s, u"V"_s}, {u"sale"_s, u"S02"_s}, {u"api_token"_s, u"tok"_s}}));
        QCOMPARE(f.toggles(), shown);
        if (created)
            QVERIFY(f.server.waitFor(u"setallowfunction"_s));
        TestApp::settle();
        // Choosing a salesman writes a record only when he has none. An existing record is shown
        // without being sent back, so the count must stay 0 in that row.
        QCOMPARE(f.server.count(u"setallowfunction"_s), created ? 1 : 0);
        if (created)
            QCOMPARE(f.last(u"setallowfunction"_s), flagFields(u"S02"_s, all(false)));
        // ADMIN keeps every permission.
        QCOMPARE(Consts::FuncAllow.chgSysSetting && Consts::FuncAllow.delStock, true);

        f.setup->TgdelStock->toggle();
        f.setup->m_OK->click();
        // The second argument is the total number of requests so far. If choosing already created
        // a record, OK's save is the second one; otherwise it is the first.
        QVERIFY(f.server.waitFor(u"setallowfunction"_s, created ? 2 : 1));
        QList<bool> saved = shown;
        // Position 8 is the delStock flag that was just toggled. The whole set is sent on saving,
        // so the other entries must equal what was shown.
        saved[8] = !saved[8];
        QCOMPARE(f.last(u"setallowfunction"_s), flagFields(u"S02"_s, saved));
    }

    // An answer for a salesman no longer chosen is not shown.
    void aLateAnswerIsNotShown() {
        Fixture f;
        f.open();
        f.setup->m_btnPage2->click();
        f.app.scheduler->frame();
        // Holding the answer leaves S01's request open while the choice moves back to ADMIN; only
        // then is it released.
        f.server.hold(u"getallowfunction"_s);
        // The answer sets just three flags, and missing flags read as off. If it were applied by
        // mistake, the other twelve toggles would go off and the comparison with all(true) would
        // fail.
        f.server.answer(u"getallowfunction"_s,
                        uR"({"allow":[{"chgpwd":1,"modCust":1,"delStock":1}]})"_s);
        f.setup->SalemanDp->choose(1);
        QVERIFY(f.server.waitFor(u"getallowfunction"_s));
        f.setup->SalemanDp->setIndex(0);
        f.server.release(u"getallowfunction"_s);
        // Nothing is expected to happen, so there is no event to wait for; the late answer is
        // simply given time to arrive.
        TestApp::settle(200);
        QCOMPARE(f.toggles(), all(true));
    }

    // The currency is sent only when it changes; a failure keeps the old one.
    void currency_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("kept");
        QTest::newRow("changed") << u"USD"_s << 200 << u"USD"_s;
        QTest::newRow("unchanged") << u"HKD"_s << 200 << u"HKD"_s;
        QTest::newRow("failed") << u"USD"_s << 500 << u"HKD"_s;
    }
    void currency() {
        QFETCH(QString, code);
        QFETCH(int, status);
        QFETCH(QString, kept);
        Fixture f;
        // The body reports success even in the failed row, so that row passes only if the HTTP
        // status is taken into account.
        f.server.answer(u"updateusercurrency"_s, uR"({"status":"1"})"_s, status);
        f.open();
        Dropdown* currencies = f.setup->CurrencyDp;
        // A QStringList search by regular expression must match the whole entry, hence the
        // trailing ".*". The brackets are escaped because they are part of the text, as in "(USD)"
        // at the start of an entry.
        const int index = static_cast<int>(
            currencies->texts().indexOf(QRegularExpression(u"\\("_s + code + u"\\).*"_s)));
        QVERIFY(index >= 0);
        // After opening, HKD is already selected. Clearing the index makes choosing it a real
        // change of selection, so the "unchanged" row tests the comparison of currencies rather
        // than of indexes.
        currencies->setIndex(-1);
        currencies->choose(index);
        TestApp::settle();
        QCOMPARE(f.server.count(u"updateusercurrency"_s), code == u"HKD"_s ? 0 : 1);
        if (code != u"HKD"_s)
            QCOMPARE(f.last(u"updateusercurrency"_s), (Fields{{u"currency"_s, code},
                                                              {u"name"_s, u"ACME"_s},
                                                              {u"api_token"_s, u"tok"_s}}));
        // Both values move together, and after a failure the drop-down must return to the old
        // currency as well, although USD had been chosen.
        QCOMPARE(Consts::userCurrency, kept);
        QCOMPARE(Consts::CurrentCurrency, kept);
        QVERIFY(currencies->currentText().startsWith(u"("_s + kept + u")"_s));
    }

    // Choosing an account shows its salesman; tie and untie send the chosen account.
    void fixedSalesmanOfAnAccount() {
        Fixture f;
        f.server.answer(u"getcustomerfixsaleman"_s, u"S01"_s);
        f.open();
        PageSelecter& s = *f.setup;
        // No account is chosen yet, so the button has to answer with a message.
        s.m_AddUserSale->click();
        QVERIFY(TestApp::messageShows("00096"));
        // Index 0 must translate to customer id 0000102, through the list that runs parallel to
        // the account names.
        s.UserDp->choose(0);
        QCOMPARE(f.last(u"getcustomerfixsaleman"_s), (Fields{{u"custid"_s, u"0000102"_s},
                                                             {u"api_token"_s, u"tok"_s},
                                                             {u"vendor"_s, u"V"_s}}));
        QCOMPARE(s.TxtUserSale->text(), u"Shop B   =>  S01"_s);
        QCOMPARE(s.UserSaleDp->currentText(), u"S01"_s);

        s.UserSaleDp->choose(2);
        s.m_AddUserSale->click();
        QVERIFY(f.server.waitFor(u"updatecustomersaleman"_s));
        QCOMPARE(f.last(u"updatecustomersaleman"_s), (Fields{{u"fixsalemen"_s, u"S02"_s},
                                                             {u"custid"_s, u"0000102"_s},
                                                             {u"vendor"_s, u"V"_s},
                                                             {u"api_token"_s, u"tok"_s}}));
        QCOMPARE(s.TxtUserSale->text(), u"Shop B   =>  S02"_s);
        s.m_DelUserSale->click();
        QVERIFY(f.server.waitFor(u"updatecustomersaleman"_s, 2));
        // Untying uses the same command as tying, with an empty fixsalemen. That is the first
        // field sent, which is why first() is enough here.
        QCOMPARE(f.last(u"updatecustomersaleman"_s).first().second, QString());
        QCOMPARE(s.TxtUserSale->text(), QString());

        // No salesman, or a failed request (only logged), empties the text.
        f.server.answer(u"getcustomerfixsaleman"_s, QString(), 500);
        s.UserDp->choose(1);
        QCOMPARE(s.TxtUserSale->text(), QString());
        // A dialog from an earlier step may still be open, so an open dialog alone proves nothing;
        // it must just not be showing this message.
        QVERIFY(!MessageDlgs::instance().MessageDlg->shown() || !TestApp::messageShows("00069"));
    }

    // The sign-in state is ADMIN's: 1 switches the toggle on, anything else or a failure off.
    void signInState_data() {
        QTest::addColumn<QString>("salesman");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("on");
        QTest::newRow("signed in") << u"ADMIN"_s << u"1"_s << 200 << true;
        QTest::newRow("signed out") << u"ADMIN"_s << u"0"_s << 200 << false;
        // The answer would switch the toggle on if the status were ignored, so this row shows that
        // a failed request wins over its body.
        QTest::newRow("failed") << u"ADMIN"_s << u"1"_s << 500 << false;
        QTest::newRow("not ADMIN") << u"S01"_s << u"1"_s << 200 << false;
    }
    void signInState() {
        QFETCH(QString, salesman);
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(bool, on);
        Fixture f(salesman);
        f.server.answer(u"getsaleloginstate"_s, answer, status);
        f.open();
        f.setup->m_btnPage3->click();
        const bool admin = salesman == u"ADMIN"_s;
        QCOMPARE(f.setup->LockGroup->shown(), admin);
        if (!admin)
            return;
        // The state requested is that of the typed number, S01, and not that of the signed-in
        // ADMIN.
        f.setup->InputLockName->edit(u"S01"_s);
        f.setup->m_BtnLock->click();
        QCOMPARE(
            f.last(u"getsaleloginstate"_s),
            (Fields{{u"number"_s, u"S01"_s}, {u"api_token"_s, u"tok"_s}, {u"vendor"_s, u"V"_s}}));
        QCOMPARE(f.setup->TgLock->isOn(), on);
    }

    // What customers may see is stored only when the server answers "1".
    void customerView_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << u"1"_s << true;
        QTest::newRow("refused") << u"0"_s << false;
    }
    void customerView() {
        QFETCH(QString, answer);
        QFETCH(bool, stored);
        Fixture f;
        f.server.answer(u"setvendorviewpermission"_s, answer);
        // Given before the panel opens, because page 4 takes its toggles from these values. They
        // differ, so mixed-up toggles would be noticed.
        Consts::VendorData.viewstock = 1;
        Consts::VendorData.viewqty = 0;
        f.open();
        f.setup->m_btnPage4->click();
        QVERIFY(f.setup->TgViewStock->isOn());
        QVERIFY(!f.setup->TgViewQty->isOn());
        // Changing one toggle sends both settings: viewstock keeps its 1 and viewqty goes from 0
        // to 1. If the server refuses, the stored 0 stays and the toggle has to switch back.
        f.setup->TgViewQty->toggle();
        QCOMPARE(f.last(u"setvendorviewpermission"_s), (Fields{{u"number"_s, u"V"_s},
                                                               {u"viewstock"_s, u"1"_s},
                                                               {u"viewqty"_s, u"1"_s},
                                                               {u"api_token"_s, u"tok"_s}}));
        QCOMPARE(Consts::VendorData.viewqty, stored ? 1 : 0);
        QCOMPARE(f.setup->TgViewQty->isOn(), stored);
    }

    // The advertisement time is kept when it is a whole number of seconds.
    void promoteTime_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kept");
        // The leading blank is accepted, so " 7" is kept as 7. A fraction is refused rather than
        // rounded: "2.5" leaves the value at 4.
        QTest::newRow("whole") << u" 7"_s << 7;
        QTest::newRow("not a number") << u"abc"_s << 4;
        QTest::newRow("fraction") << u"2.5"_s << 4;
    }
    void promoteTime() {
        QFETCH(QString, typed);
        QFETCH(int, kept);
        Fixture f;
        f.open();
        f.setup->InputPromoteTime->edit(typed);
        // edit() only types; ending the edit is what checks the text and stores it or puts the old
        // number back.
        f.setup->InputPromoteTime->endEdit();
        QCOMPARE(AppConfig::integer(u"PromoteTime"_s, 4), kept);
        QCOMPARE(f.setup->InputPromoteTime->text(), QString::number(kept));
        // Here kept == 4 stands for a refused entry, which works because the accepted row uses 7.
        // A new row that accepts 4 would need a column of its own.
        QCOMPARE(TestApp::messageShows("00530"), kept == 4);
    }

    // The eyes show and hide what is typed; the field keeps the focus.
    void eyesShowAndHideThePassword() {
        Fixture f;
        PageSelecter& s = *f.setup;
        // The panel is not opened, since the eye handlers work directly on the controller's
        // fields.
        QVERIFY(s.InputNewPwd->passwordMode());
        QVERIFY(s.NewPwdEyeImage->source().endsWith(u"ic_action_eye_close.svg"_s));
        s.onNewPwdEyeClick();
        QVERIFY(!s.InputNewPwd->passwordMode() && s.InputNewPwd->focused());
        QVERIFY(s.NewPwdEyeImage->source().endsWith(u"ic_action_eye_open.svg"_s));
        // Each eye has its own field: revealing the new password must leave the confirmation
        // hidden.
        QVERIFY(s.InputConfirmPwd->passwordMode());
        s.onNewPwdEyeClick();
        QVERIFY(s.InputNewPwd->passwordMode());
        QVERIFY(s.NewPwdEyeImage->source().endsWith(u"ic_action_eye_close.svg"_s));
    }

    // Beside the three toggles, the first page opens the list of every language; a choice there
    // switches the application and closes the list.
    void anyLanguageFromTheFirstPage() {
        Fixture f;
        f.showScreens();
        f.open();
        QQuickItem* panel = itemNamed(f.window->contentItem(), u"panelSetup"_s);
        QVERIFY(panel);
        QTRY_VERIFY(f.onScreen("setupAllLanguages"));
        // Clicks the centre of the item. The point is converted from item to scene coordinates
        // because mouseClick() expects a position in the window.
        const auto tap = [&](QQuickItem* item) {
            QVERIFY(item);
            item->forceActiveFocus();
            QTest::mouseClick(
                f.window, Qt::LeftButton, {},
                item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        tap(itemNamed(panel, u"setupAllLanguages"_s));
        QQuickItem* sheet = itemNamed(panel, u"languageSheet"_s);
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        QQuickItem* german = nullptr;
        // The search is part of the retried expression, so it is repeated until the entry exists
        // and is visible. Looking it up once beforehand could leave a null pointer.
        QTRY_VERIFY((german = itemNamed(sheet, u"language_de"_s)) && german->isVisible());
        tap(german);
        QTRY_COMPARE(Consts::AppCurrentLanguage, u"de"_s);
        QTRY_VERIFY(!sheet->isVisible());
        // German has no toggle of its own on the page, so the toggle for the starting language
        // must have gone off.
        QVERIFY(!f.setup->TgEnglish->isOn() && !f.setup->TgTradChinese->isOn());
    }

    // Each reload button asks first, for its kind of picture.
    void reloadButtonsAsk_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("kind");
        QTest::newRow("stock") << u"m_ReloadStock"_s << u"stock"_s;
        QTest::newRow("promote") << u"m_ReloadAdv"_s << u"promote"_s;
        QTest::newRow("logo") << u"m_ReloadLogo"_s << u"logo"_s;
        QTest::newRow("band") << u"m_ReloadBand"_s << u"band"_s;
    }
    void reloadButtonsAsk() {
        QFETCH(QString, button);
        QFETCH(QString, kind);
        Fixture f;
        f.open();
        // The button is found by its object name among the controller's children, so renaming one
        // means changing the data row too.
        f.setup->findChild<Button*>(button)->click();
        SolkMain& main = SolkMain::Get();
        QCOMPARE(main.ReloadType, kind);
        MessageDlgs& dialogs = MessageDlgs::instance();
        QVERIFY(dialogs.MessageDlg->shown() && dialogs.BtnYes->shown());
        QCOMPARE(dialogs.TextMsg->text(),
                 main.ShowTextNo + TextImporter::GetLangTextbyId(u"00111"_s));
        // Declining must leave everything as it was, with no reload started.
        dialogs.BtnOKNo->click();
        QVERIFY(!main.reloading());
    }

    // A language toggle puts every screen's texts into that language at once.
    void languageChangesEveryScreenAtOnce() {
        Fixture f;
        f.open();
        // A list whose title and buttons are set as it opens.
        InvoiceFunctionScript::Get().init(InvoiceViewState::Settled);
        // A text may stand for several ids.
        QMultiHash<QString, QString> english;
        // Maps each English text back to its ids. If two ids share one text, a control showing it
        // gets both as candidates, as nothing in the control tells which was used.
        for (const LangVO& entry : std::as_const(TextImporter::LVO))
            english.insert(entry.text, entry.id);
        struct Shown {
            QObject* control;
            QStringList ids;
        };
        QList<Shown> shown;
        // Reads the translatable text according to the control's type: a label's text, a button's
        // or toggle's caption, an input field's placeholder. Other objects give an empty string.
        auto textOf = [](QObject* control) {
            if (auto* label = qobject_cast<Label*>(control))
                return label->text();
            if (auto* button = qobject_cast<Button*>(control))
                return button->caption();
            if (auto* toggle = qobject_cast<Toggle*>(control))
                return toggle->caption();
            if (auto* field = qobject_cast<InputField*>(control))
                return field->placeholder();
            return QString();
        };
        // The registration panel's captions follow its own language toggles, not the
        // application's language.
        const QStringList ownLanguage = {
            u"LaTitle"_s,         u"LaUserName"_s,        u"LaEmail"_s,
            u"LaAccept"_s,        u"LaRegister"_s,        u"LaQuit"_s,
            u"LaPasswordSetup"_s, u"LaPasswordConfirm"_s, u"SendRegisterLetter"_s,
            u"BtnRegisterQuit"_s};
        for (QObject* controller : Registry::instance().instances())
            for (QObject* control : controller->findChildren<QObject*>()) {
                if (controller == &RegisterForm::Get() &&
                    ownLanguage.contains(control->objectName()))
                    continue;
                // Text without an id, such as a number or a customer's name, is not a translation
                // and is left out.
                const QStringList ids = english.values(textOf(control));
                if (!ids.isEmpty())
                    shown.append({control, ids});
            }
        // Guards against an empty success: had the search collected few controls, the check for
        // stale texts would pass without proving much.
        QVERIFY(shown.size() > 100);
        f.setup->TgSampChinese->toggle();
        QCOMPARE(Consts::AppCurrentLanguage, u"zh-cn"_s);
        QStringList stale;
        // The ids are now looked up in the new language, and a control is stale only if none of
        // its candidates gives the text it shows. Nothing waits between the toggle and this loop,
        // so the texts have to change within the toggle call itself.
        for (const Shown& each : std::as_const(shown))
            if (std::none_of(each.ids.begin(), each.ids.end(), [&](const QString& id) {
                    return textOf(each.control) == TextImporter::GetLangTextbyId(id);
                }))
                stale.append(
                    QString::fromLatin1(each.control->parent()->metaObject()->className()) +
                    u"::"_s + each.control->objectName());
        // On failure the message lists each stale control as class and object name, which is
        // enough to find it.
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join(u", "_s)));
        QVERIFY(f.setup->TgSampChinese->isOn() && !f.setup->TgEnglish->isOn());
    }
};

// Supplies main() and runs the slots. The generated include after it is needed because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(SetupTest)
#include "tst_setup.moc"
