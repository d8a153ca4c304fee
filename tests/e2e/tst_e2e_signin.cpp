/*
 * Drives the login screen and the main menu through one ScreenDriver that all the tests share. Qt
 * Test runs the private slots in the order they are declared, and each test starts from what the
 * one before left behind. The salesman's test ends logged out, which gives ADMIN the login screen;
 * ADMIN stays signed in, so the wrong-password test logs out first.
 */
#include "ScreenDriver.h"
#include "core/Consts.h"
#include "core/SolkMain.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// The real screens, offscreen, against a real solk-server with the demonstration vendor.
class EndToEndSignIn : public QObject {
    Q_OBJECT

    ScreenDriver screens;

private slots:
    void initTestCase() { QVERIFY2(screens.start(), "the screens or solk-server did not start"); }

    void salesmanSeesHisMenuAndLogsOut() {
        QVERIFY(screens.shown("loginScreen"));
        screens.signIn(u"s01"_s);
        // The name is typed as s01, but the session holds it in upper case.
        QCOMPARE(Consts::CurrentSaleNo, u"S01"_s);
        QVERIFY(!screens.item("m_TxtBillNo")->property("text").toString().isEmpty());

        screens.openMenu();
        // The demonstration data gives S01 these entries, and not the others.
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_MenuMember"); }, 15000));
        QVERIFY(screens.shown("m_MenuAddStock"));
        QVERIFY(screens.shown("m_MenuAdvImage"));
        QVERIFY(!screens.shown("m_MenuSetup"));
        QVERIFY(!screens.shown("m_MenuVendor"));
        QVERIFY(!screens.shown("m_MenuStockBand"));

        screens.tap(("m_MenuLogout"));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("loginScreen"); }, 15000));
        QVERIFY(!Consts::isLogined);
        // The login field keeps the name as it was typed, s01, although the session held S01.
        auto* sale = qvariant_cast<QQuickItem*>(screens.item("LoginSaletext")->property("input"));
        QCOMPARE(sale->property("text").toString(), u"s01"_s);
    }

    void adminSeesEveryEntry() {
        screens.signIn(u"ADMIN"_s);
        screens.openMenu();
        QVERIFY(screens.shown("m_MenuSetup"));
        QVERIFY(screens.shown("m_MenuVendor"));
        QVERIFY(screens.shown("m_MenuStockBand"));
        QVERIFY(screens.shown("m_MenuMember"));
    }

    void wrongPasswordShowsTheMessage() {
        // Logs ADMIN out by calling the handler directly, without going through the menu.
        SolkMain::Get().onbtnLogoutClick();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("loginScreen"); }, 15000));
        screens.type("LoginPwdtext", u"not-it"_s);
        screens.tap(("btnLogin"));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("MessageDlg"); }, 15000));
        // The message lies over the login screen, so both count as shown and nobody is logged in.
        QVERIFY(screens.shown("loginScreen"));
        QVERIFY(!Consts::isLogined);
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndSignIn)
#include "tst_e2e_signin.moc"
