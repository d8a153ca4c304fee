/*
 * Checks how customers are chosen and created, through the screens and against a real server. The
 * customer list is reached in two ways: from the cart, where a tap on a row makes that customer
 * the cart's and returns there, and from the catalogue, where it is only searched. The three tests
 * share one signed-in session and each ends with no message or editor in the way of the next. The
 * customers they add stay in the database, so their names must differ enough for a search to tell
 * them apart.
 */
#include "ScreenDriver.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/SolkMain.h"
#include "customers/ARDSMgr.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Picking the cart's customer, also one added on the way, and adding a customer that a name
// search then finds.
class EndToEndCustomers : public QObject {
    Q_OBJECT

    ScreenDriver screens;

    // A missing item gives an empty text, so a wait may ask before the item exists. For the same
    // reason an empty answer does not prove that the item is there.
    QString textOf(QQuickItem* item) {
        return item ? item->property("text").toString() : QString();
    }

private slots:
    void initTestCase() {
        QVERIFY2(screens.start(), "the screens or solk-server did not start");
        screens.signIn(u"ADMIN"_s);
        // The cart button is enabled some time after signing in; a tap before that would have no
        // effect and the first test would wait in vain.
        QVERIFY(QTest::qWaitFor([&] { return SolkMain::Get().m_ShowCart->enabled(); }, 15000));
    }

    void pickTheCartsCustomer() {
        screens.tap("m_ShowCart");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelViewInvoice"); }, 15000));
        screens.tap("mbtnEditCustomer");
        QVERIFY(QTest::qWaitFor([&] { return screens.shownIn("CustomerList", "customerRow0"); },
                                15000));
        QQuickItem* row = screens.shownIn("CustomerList", "customerRow0");
        // Searched from the row and not from the window, so that the name read is the one in this
        // row.
        const QString name = textOf(ScreenDriver::find(row, u"mTxtName"_s));
        // An empty name would make the comparisons below meaningless, since a missing item also
        // reads as empty.
        QVERIFY(!name.isEmpty());
        screens.tap(ScreenDriver::find(row, u"mTxtName"_s));
        // Back in the cart with that customer.
        QVERIFY(QTest::qWaitFor(
            [&] { return screens.shown("panelViewInvoice") && !screens.shown("CustomerList"); },
            15000));
        QVERIFY(
            QTest::qWaitFor([&] { return textOf(screens.item("txtCustName")) == name; }, 15000));
        screens.tap("mbtnQuit");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelStock"); }, 15000));
        // The catalogue header shows the customer, and the choice is remembered.
        QCOMPARE(textOf(screens.item("m_TxtCustomerName")), name);
        QVERIFY(!textOf(screens.item("LaTelNo")).isEmpty());
        // The choice is also written to the settings, under CurrentCustomer, as the plain name.
        QCOMPARE(AppConfig::text(u"CurrentCustomer"_s), name);
    }

    // A customer added from the cart's customer list is picked there for the cart.
    void addACustomerWhilePickingForTheCart() {
        // A message left from the test before would take the tap meant for the cart button.
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 15000));
        screens.tap("m_ShowCart");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelViewInvoice"); }, 15000));
        screens.tap("mbtnEditCustomer");
        QVERIFY(QTest::qWaitFor([&] { return screens.shownIn("CustomerList", "customerRow0"); },
                                15000));
        // Taken from under CustomerList, as other screens may have a button of the same name.
        screens.tap(screens.shownIn("CustomerList", "btnAdd"));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("MemberEditor"); }, 15000));
        // A filled number field shows that the editor has finished preparing the new customer;
        // text typed earlier could be overwritten.
        QVERIFY(
            QTest::qWaitFor([&] { return !textOf(screens.item("MemberNo")).isEmpty(); }, 15000));
        QVERIFY(!screens.shown("loadFailed"));
        screens.type("TxCompName", u"Omega Supplies"_s);
        // Typed with a thousands separator on purpose: the list must later show it as HK$1,500.00,
        // so the comma has to be read as part of the number.
        screens.type("TxCreditLimited", u"1,500"_s);
        screens.tap("btnSave");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MemberEditor"); }, 15000));
        // The message may have gone by itself already, so its button is tapped only if it is still
        // there. The wait after it covers both cases.
        if (screens.shown("BtnOKNo"))
            screens.tap("BtnOKNo");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 15000));

        // Still the cart's list: the one found there becomes the cart's customer.
        QVERIFY(screens.shown("CustomerList"));
        screens.tap(screens.shownIn("CustomerList", "btnSearch"));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("CustomerSearch"); }, 15000));
        // Lower case and only part of the name: the search has to find Omega Supplies regardless
        // of case.
        screens.type("m_InputSearchName", u"omega"_s);
        screens.tap("m_BtnSearchName");
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The row is fetched again on each poll, because a new search result may replace
                // it. Until the answer comes, it can still show a customer of the full list.
                QQuickItem* row = screens.shownIn("CustomerList", "customerRow0");
                return row && textOf(ScreenDriver::find(row, u"mTxtName"_s)) == u"Omega Supplies"_s;
            },
            15000));
        QCOMPARE(textOf(ScreenDriver::find(screens.shownIn("CustomerList", "customerRow0"),
                                           u"mCredit"_s)),
                 u"HK$1,500.00"_s);
        screens.tap(
            ScreenDriver::find(screens.shownIn("CustomerList", "customerRow0"), u"mTxtName"_s));
        QVERIFY(QTest::qWaitFor(
            [&] { return screens.shown("panelViewInvoice") && !screens.shown("CustomerList"); },
            15000));
        // The cart fills in the name after it is shown, hence a wait of its own.
        QVERIFY(QTest::qWaitFor(
            [&] { return textOf(screens.item("txtCustName")) == u"Omega Supplies"_s; }, 15000));
        screens.tap("mbtnQuit");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelStock"); }, 15000));
    }

    void addACustomerAndFindItByName() {
        // Opened from the menu this time, so no cart is waiting for the customer and saving leads
        // back to the catalogue.
        screens.openMenu();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_MenuMember"); }, 15000));
        screens.tap("m_MenuMember");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("MemberEditor"); }, 15000));
        QVERIFY(
            QTest::qWaitFor([&] { return !textOf(screens.item("MemberNo")).isEmpty(); }, 15000));
        screens.type("TxCompName", u"Zeta Trading"_s);
        screens.type("TxTel", u"26001234"_s);
        screens.tap("btnSave");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MemberEditor"); }, 15000));
        // The saved message goes by itself or with its OK button.
        if (screens.shown("BtnOKNo"))
            screens.tap("BtnOKNo");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 15000));

        // The list opened from the catalogue's header, outside of any cart.
        screens.tap("m_SearchCustomer");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("CustomerList"); }, 15000));
        screens.tap("btnSearch");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("CustomerSearch"); }, 15000));
        screens.type("m_InputSearchName", u"zeta"_s);
        screens.tap("m_BtnSearchName");
        // Name and count are checked together: a count of 1 shows that the full list has been
        // replaced and that only this customer matches "zeta".
        QVERIFY(QTest::qWaitFor(
            [&] {
                QQuickItem* row = screens.shownIn("CustomerList", "customerRow0");
                return row && textOf(ScreenDriver::find(row, u"mTxtName"_s)) == u"Zeta Trading"_s &&
                       ARDSMgr::Get().list()->count() == 1;
            },
            15000));
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndCustomers)
#include "tst_e2e_customers.moc"
