/*
 * Drives the shared Calendar picker and checks its cells, its labels and the working date it sets.
 * Tests either write year, month and day and redraw, or open the panel and click as a user would;
 * the outcome is read from the 42 DayItem cells and the text labels. Consts::SystemDate holds the
 * working date: the picker opens on it, and OK and Now change it, while closing leaves it alone.
 * The lunar texts come from static functions and are checked without starting the application.
 */
#include "TestApp.h"
#include "catalogue/INDSMgr.h"
#include "core/Consts.h"
#include "core/SolkMain.h"
#include "invoices/Calendar.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

Calendar& calendar() {
    return Calendar::Get();
}

// Writes the fields directly, with no range check, so UpdateView has to follow before cells or
// labels are read.
void show(int year, int month, int day = 1) {
    calendar().year = year;
    calendar().month = month;
    calendar().day = day;
    calendar().UpdateView();
}

// The cell indices that show a day, and the first and last day shown.
struct Shown {
    // Stays at -1 when no cell is shown, which no expected first cell can equal.
    int first = -1;
    int last = -1;
    int firstDay = 0;
    int lastDay = 0;
};

// The first shown cell is recorded once and the last is overwritten until the end. For February
// 2026 this gives cells 0 to 27 and days 1 to 28.
Shown shownCells() {
    Shown shown;
    for (int i = 0; i < calendar().dayList.size(); ++i) {
        DayItem* cell = calendar().dayList[i];
        if (!cell->shown())
            continue;
        if (shown.first < 0) {
            shown.first = i;
            shown.firstDay = cell->dayNumber();
        }
        shown.last = i;
        shown.lastDay = cell->dayNumber();
    }
    return shown;
}

} // namespace

class CalendarTest : public QObject {
    Q_OBJECT
private slots:
    void months_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        // The column of the month's first day, with Sunday as 0 and Saturday as 6. It is also that
        // day's cell index, as the first row holds indices 0 to 6.
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<int>("days");

        QTest::newRow("starts on a Sunday") << 2026 << 3 << 0 << 31;
        QTest::newRow("starts on a Saturday") << 2026 << 8 << 6 << 31;
        QTest::newRow("leap February") << 2024 << 2 << 4 << 29;
        QTest::newRow("common February on a Sunday") << 2026 << 2 << 0 << 28;
        // Thirty-one days from a Saturday take the sixth row.
        QTest::newRow("six rows") << 2025 << 11 << 6 << 30;
    }

    void months() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, firstCell);
        QFETCH(int, days);
        TestApp app;
        app.start();
        show(year, month);
        QCOMPARE(Calendar::WeekFromDay(year, month), firstCell);
        QCOMPARE(Calendar::DaysFromMonth(year, month), days);
        const Shown shown = shownCells();
        QCOMPARE(shown.first, firstCell);
        QCOMPARE(shown.firstDay, 1);
        // For August 2026 this is 6 + 31 - 1 = 36, still inside the 42 cells checked below.
        QCOMPARE(shown.last, firstCell + days - 1);
        QCOMPARE(shown.lastDay, days);
        QVERIFY(shown.last < 42);
        QCOMPARE(calendar().txtYear->text(), QString::number(year));
        QCOMPARE(calendar().txtMonth->text(), QString::number(month));
    }

    void steps_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("shown");

        QTest::newRow("January back to December") << 2000 << 1 << 5 << "subMonth"
                                                  << "5 / 12 / 1999";
        QTest::newRow("December on to January") << 1999 << 12 << 5 << "addMonth"
                                                << "5 / 1 / 2000";
        // April has 30 days, so the 31st is cut back to the 30th instead of running over into May.
        QTest::newRow("the 31st kept within April") << 2026 << 3 << 31 << "addMonth"
                                                    << "30 / 4 / 2026";
        // The same cut applies to a year step: 2025 has no 29 February, so the day becomes 28.
        QTest::newRow("leap day to a common year") << 2024 << 2 << 29 << "addYear"
                                                   << "28 / 2 / 2025";
        QTest::newRow("a year back") << 2026 << 7 << 9 << "subYear"
                                     << "9 / 7 / 2025";
    }

    void steps() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, step);
        QFETCH(QString, shown);
        TestApp app;
        app.start();
        show(year, month, day);
        Calendar& c = calendar();
        // The last branch takes whatever is left, so a misspelt step name in a row would click
        // subYearBtn.
        Button* button = step == u"subMonth"_s   ? c.subMonthBtn
                         : step == u"addMonth"_s ? c.addMonthBtn
                         : step == u"addYear"_s  ? c.addYearBtn
                                                 : c.subYearBtn;
        button->click();
        // Despite its name, this label shows the ordinary date as day / month / year.
        QCOMPARE(c.txtLunarDateTime->text(), shown);
        // The chosen day is a day of the month shown, and it is marked.
        QVERIFY(c.day <= Calendar::DaysFromMonth(c.year, c.month));
        // The cell index is the first day's column plus the day less one. For 30 April 2026, whose
        // first is a Wednesday, that is 3 + 30 - 1 = 32.
        const DayItem* chosen = c.dayList[Calendar::WeekFromDay(c.year, c.month) + c.day - 1];
        QVERIFY(chosen->selImg->shown());
    }

    void cellsArePlacedInSixRowsOfSeven() {
        TestApp app;
        app.start();
        QCOMPARE(calendar().dayList.size(), 42);
        // Row 1, column 2. Cells start at -500, 400 and stand 165 apart, with y falling from row
        // to row: x is -500 + 2 * 165 = -170 and y is 400 - 165 = 235.
        const DayItem* cell = calendar().dayList[1 * 7 + 2];
        QCOMPARE(cell->x(), -170);
        QCOMPARE(cell->y(), 235);
        QCOMPARE(calendar().dayList[0]->x(), -500);
        QCOMPARE(calendar().dayList[41]->y(), 400 - 5 * 165);
        QCOMPARE(cell->objectName(), u"day"_s);
    }

    void traditionalTexts_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");

        QTest::newRow("year 4") << Calendar::GetLunarYear(4) << u"甲子[鼠]年"_s;
        // The names repeat from year 4: 2026 - 4 = 2022 leaves 2 by ten, the third stem 丙, and 6
        // by twelve, the seventh branch 午.
        QTest::newRow("year 2026") << Calendar::GetLunarYear(2026) << u"丙午[马]年"_s;
        QTest::newRow("year 2023") << Calendar::GetLunarYear(2023) << u"癸卯[免]年"_s;
        // Years before the start of the count give an empty text, as do month 13 and digit 11
        // below.
        QTest::newRow("year below 4") << Calendar::GetLunarYear(3) << QString();
        QTest::newRow("month 1") << Calendar::GetLunarMonth(1) << u"正月"_s;
        QTest::newRow("month 10") << Calendar::GetLunarMonth(10) << u"十月"_s;
        QTest::newRow("month 11") << Calendar::GetLunarMonth(11) << u"十一月"_s;
        QTest::newRow("month 12") << Calendar::GetLunarMonth(12) << u"十二（腊）月"_s;
        QTest::newRow("month 13") << Calendar::GetLunarMonth(13) << QString();
        QTest::newRow("day 1") << Calendar::GetLunarDay(1) << u"初一"_s;
        QTest::newRow("day 10") << Calendar::GetLunarDay(10) << u"初十"_s;
        QTest::newRow("day 15") << Calendar::GetLunarDay(15) << u"十五"_s;
        QTest::newRow("day 20") << Calendar::GetLunarDay(20) << u"十"_s;
        QTest::newRow("day 23") << Calendar::GetLunarDay(23) << u"廿三"_s;
        QTest::newRow("day 30") << Calendar::GetLunarDay(30) << u"三十"_s;
        QTest::newRow("digit 11") << Calendar::DayToString(11) << QString();
    }

    void traditionalTexts() {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    void lunarDates_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");

        QTest::newRow("new year 2026") << QDate(2026, 2, 17) << u"丙午[马]年正月初一"_s;
        // The lunar year changes at its own new year, so this day in 2026 still belongs to 乙巳. The
        // year has to be taken from the lunar date, not from the Gregorian one.
        QTest::newRow("the eve before it") << QDate(2026, 2, 16) << u"乙巳[蛇]年十二（腊）月廿九"_s;
        // The whole date writes the twentieth as 二十, where GetLunarDay(20) alone gives 十.
        QTest::newRow("the twentieth") << QDate(2026, 3, 8) << u"丙午[马]年正月二十"_s;
        QTest::newRow("new year 2024") << QDate(2024, 2, 10) << u"甲辰[龙]年正月初一"_s;
        // A leap month repeats the number of the month before it and is told apart by the leading
        // 闰.
        QTest::newRow("a leap month") << QDate(2023, 3, 22) << u"癸卯[免]年闰二月初一"_s;
        QTest::newRow("mid-autumn 2025") << QDate(2025, 10, 6) << u"乙巳[蛇]年八月十五"_s;
    }

    void lunarDates() {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(Calendar::lunarText(date), expected);
    }

    void choosingADayMarksItAndShowsItsLunarDate() {
        TestApp app;
        app.start();
        // Has to be set before Open, which takes the month to show and today's cell from it.
        Consts::SystemDate = QDateTime(QDate(2026, 2, 5), QTime(9, 0));
        calendar().Open();
        QVERIFY(calendar().CalendarPanel->shown());
        DayItem* today = calendar().dayList[4]; // the 5th, February 2026 starting on a Sunday
        // Two separate markers: maskImg stands on the working date, selImg on another day that was
        // chosen.
        QVERIFY(today->maskImg->shown());
        QVERIFY(!today->selImg->shown());
        DayItem* seventeenth = calendar().dayList[16];
        seventeenth->OnPointerClick();
        QCOMPARE(calendar().day, 17);
        QVERIFY(seventeenth->selImg->shown());
        // Counts over the whole grid, so a marker left on an earlier choice would be noticed.
        int marked = 0;
        for (const DayItem* cell : calendar().dayList)
            marked += cell->selImg->shown() ? 1 : 0;
        QCOMPARE(marked, 1);
        QCOMPARE(calendar().txtLunarDateTime->text(), u"17 / 2 / 2026"_s);
        QCOMPARE(calendar().txtChineseDate->text(), u"丙午[马]年正月初一"_s);
        // Today's cell keeps only its own marker.
        today->OnPointerClick();
        // Choosing today moves the day back to 5 and clears the marker of the 17th without setting
        // one of its own.
        QVERIFY(!today->selImg->shown());
        QVERIFY(!seventeenth->selImg->shown());
        // A hidden cell chooses nothing.
        calendar().dayList[41]->OnPointerClick();
        // February 2026 ends at cell 27, so cell 41 is hidden and the day stays at the 5 chosen
        // just before.
        QCOMPARE(calendar().day, 5);
    }

    void okSetsTheWorkingDateAndNowGoesBackToToday() {
        TestApp app;
        app.start();
        // This start time is what Now is later expected to return to, after SystemDate has been
        // moved to February.
        app.scheduler->setStart(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
        Consts::SystemDate = QDateTime(QDate(2026, 3, 5), QTime(9, 30));
        Calendar& c = calendar();
        c.Open();
        c.subMonthBtn->click();
        // February 2026 starts in column 0, so index 9 is the 10th.
        c.dayList[Calendar::WeekFromDay(2026, 2) + 9]->OnPointerClick();
        c.btnOK->click();
        QCOMPARE(Consts::SystemDate.date(), QDate(2026, 2, 10));
        // OK also writes the new date into the labels of two other screens, not just into
        // SystemDate.
        QCOMPARE(INDSMgr::Get().TodayDate->text(), u"10 / 2 / 2026"_s);
        QCOMPARE(SolkMain::Get().m_TxtDate->text(), u"10 / 2 / 2026"_s);
        QVERIFY(!c.CalendarPanel->shown());
        // A new invoice header takes the working date.
        InvHeaderInfo header;
        // Clear fills in the date, so it must run after OK to pick up the new one.
        header.Clear();
        QCOMPARE(header.invdate, QLocale().toString(QDate(2026, 2, 10), QLocale::ShortFormat));

        c.Open();
        // The picker reopens on the working date, in February, not on the March date of the clock.
        QCOMPARE(c.txtMonth->text(), u"2"_s);
        c.addYearBtn->click();
        c.btnClose->click();
        // The year step was only a view change; closing without OK drops it.
        QCOMPARE(Consts::SystemDate.date(), QDate(2026, 2, 10));
        // The back key closes the picker as its close button does.
        c.Open();
        c.addYearBtn->click();
        SolkMain::Get().onEscapeKey();
        QVERIFY(!c.CalendarPanel->shown());
        QCOMPARE(Consts::SystemDate.date(), QDate(2026, 2, 10));

        c.Open();
        c.btnNow->click();
        // Now takes effect at once, with no click on OK.
        QCOMPARE(Consts::SystemDate.date(), QDate(2026, 3, 5));
        QCOMPARE(c.txtLunarDateTime->text(), u"5 / 3 / 2026"_s);
        QVERIFY(c.dayList[Calendar::WeekFromDay(2026, 3) + 4]->maskImg->shown());
    }
};

QTEST_MAIN(CalendarTest)
#include "tst_calendar.moc"
