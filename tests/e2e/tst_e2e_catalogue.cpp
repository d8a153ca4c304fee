#include "ScreenDriver.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/PnlStockDetailScript.h"
#include "core/Consts.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Signed in on the demo server: the catalogue, a layout switch, the type filter and an item.
class EndToEndCatalogue : public QObject {
    Q_OBJECT

    ScreenDriver screens;

private slots:
    void initTestCase() {
        QVERIFY2(screens.start(), "the screens or solk-server did not start");
        screens.signIn(u"ADMIN"_s);
    }

    void catalogueShowsTheStock() {
        QVERIFY(QTest::qWaitFor([&] { return screens.shownIn("m_INLineWithPic", "item-A0001"); },
                                15000));
        QVERIFY(screens.shown("m_INLineWithPic"));
        QCOMPARE(Consts::skMode, StockStatus::Sk_StockLinePic);
        QCOMPARE(screens.item("m_LoginUserText")->property("text").toString(), u"ADMIN"_s);
    }

    // A tap on the menu button at once after a screen over the catalogue closes opens the menu
    // and nothing in the list beneath.
    void menuRightAfterLeavingAScreen_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("closer");
        QTest::newRow("cart") << u"m_ShowCart"_s << u"panelViewInvoice"_s << u"mbtnQuit"_s;
        QTest::newRow("invoice list") << u"m_ShowInvoice"_s << u"InvoiceLists"_s << u"BtnQuit"_s;
    }
    void menuRightAfterLeavingAScreen() {
        QFETCH(QString, opener);
        QFETCH(QString, screen);
        QFETCH(QString, closer);
        QQuickItem* menu = screens.item("m_Menu");
        const QPointF onTheCatalogue = menu->mapToScene(QPointF());
        screens.tap(screens.item(opener));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown(qPrintable(screen)); }, 15000));
        QVERIFY(screens.drawn());
        // Under the screen the menu button stays where the catalogue will show it again.
        QCOMPARE(menu->mapToScene(QPointF()), onTheCatalogue);
        screens.tap(screens.item(closer));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelStock"); }, 15000));
        screens.tap("m_Menu");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelPopupMenu"); }, 15000));
        QVERIFY(!screens.shown("m_PnlStockDetail"));
        screens.tap("m_Menu");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("panelPopupMenu"); }, 15000));
    }

    // A tap on an empty part of a panel opened over the catalogue stays on the panel.
    void tapOnAPanelOverTheCatalogue() {
        screens.openMenu();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_MenuSetup"); }, 15000));
        screens.tap("m_MenuSetup");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelSetup"); }, 15000));
        QVERIFY(screens.shown("panelStock"));
        screens.tap("panelSetup");
        QVERIFY(!screens.shown("m_PnlStockDetail"));
        screens.tap("panelSetupBack");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("panelSetup"); }, 15000));
    }

    void twoColumns() {
        screens.tap("m_Stock2ColGraphic");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_INTwoPic"); }, 15000));
        QCOMPARE(Consts::skMode, StockStatus::Sk_Stock2);
        QVERIFY(
            QTest::qWaitFor([&] { return screens.shownIn("m_INTwoPic", "item-A0002"); }, 15000));
        QVERIFY(!screens.shown("m_INLineWithPic"));
    }

    void typeFilterAndSubType() {
        screens.tap(screens.shownIn("m_INTwoPic", "btnTypeSearch"));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("TypePanel"); }, 15000));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("typeRow0"); }, 15000));
        screens.tap("typeRow0");
        screens.tap("m_BtnOK");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("SubTypeBar"); }, 15000));
        QVERIFY(!screens.shown("TypePanel"));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("PageButton2"); }, 15000));
        screens.tap("PageButton2");
        // With no work mode a new result comes in the list with pictures.
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_INLineWithPic"); }, 15000));
    }

    void tapAnItem() {
        // A list takes a new result in at its next polish; until then it holds the old rows.
        screens.item("m_INLineWithPic")->ensurePolished();
        QQuickItem* first = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (first = screens.shownIn("m_INLineWithPic", "item-")); }, 15000));
        screens.tap(first);
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_PnlStockDetail"); }, 15000));
        // The list shows the sub-type's stock from its first item on.
        const QString number = INDSMgr::Get().GetItemDataByIndex(1)->partno;
        QCOMPARE(PnlStockDetailScript::Get().StockData.partno, number);
        QVERIFY(PnlStockDetailScript::Get().StockData.price > 0);
        QCOMPARE(screens.item("mStockNo")->property("text").toString(), number);
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndCatalogue)
#include "tst_e2e_catalogue.moc"
