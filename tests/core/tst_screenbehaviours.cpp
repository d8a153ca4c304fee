/*
 * Checks how ClickCountDetecter sorts presses by the time between them and by an explicit count,
 * leaving the result in the global Consts::click_check, and how MyAutoGridLayout derives columns,
 * rows and cell sizes from its fields. The pauses between presses come from the app's manual
 * scheduler.
 */
#include "TestApp.h"
#include "core/Consts.h"
#include "core/ScreenBehaviours.h"

#include <QtTest>

// The small behaviours of the screens: counting taps, sizing a grid's cells.
class ScreenBehavioursTest : public QObject {
    Q_OBJECT
private slots:
    void tapCounter() {
        TestApp app;
        ClickCountDetecter taps;
        taps.press();
        QCOMPARE(Consts::click_check, MouseClickCheck::OneClick);
        app.scheduler->advance(1.0);
        taps.press();
        QCOMPARE(Consts::click_check, MouseClickCheck::DoubleClick);
        taps.press();
        // The press just before is not checked itself; after it a pause of 2 seconds makes the
        // next one a ClickReset.
        app.scheduler->advance(2.0);
        taps.press();
        QCOMPARE(Consts::click_check, MouseClickCheck::ClickReset);
        taps.click(3);
        QCOMPARE(Consts::click_check, MouseClickCheck::MultiClick);
        taps.click(1);
        QCOMPARE(Consts::click_check, MouseClickCheck::OneClick);
    }

    void fillingGrid_data() {
        QTest::addColumn<bool>("isColumn");
        QTest::addColumn<int>("fixed");
        QTest::addColumn<int>("children");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("3 columns, 7 children") << true << 3 << 7 << 3 << 3;
        QTest::newRow("column below 2 counts as 1") << true << 0 << 4 << 1 << 4;
        QTest::newRow("2 rows, 5 children") << false << 2 << 5 << 3 << 2;
        // An empty grid still counts one row, so the cell height never divides by zero.
        QTest::newRow("no children") << true << 3 << 0 << 3 << 1;
    }
    void fillingGrid() {
        QFETCH(bool, isColumn);
        QFETCH(int, fixed);
        QFETCH(int, children);
        QFETCH(int, columns);
        QFETCH(int, rows);
        MyAutoGridLayout grid;
        grid.m_IsColumn = isColumn;
        (isColumn ? grid.m_Column : grid.m_Row) = fixed;
        grid.m_childCount = children;
        grid.m_width = 400;
        grid.m_height = 300;
        grid.m_spacing = 10;
        grid.m_margins = 5;
        QCOMPARE(grid.columns(), columns);
        QCOMPARE(grid.rows(), rows);
        // The first 10 is the spacing, the second the two margins of 5. Three columns give (400 -
        // 20 - 10) / 3, about 123.3.
        QCOMPARE(grid.cellWidth(), (400.0 - (columns - 1) * 10 - 10) / columns);
        QCOMPARE(grid.cellHeight(), (300.0 - (rows - 1) * 10 - 10) / rows);
    }
};

QTEST_MAIN(ScreenBehavioursTest)
#include "tst_screenbehaviours.moc"
