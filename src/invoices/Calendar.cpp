/*
 * Runs the month-grid date picker and turns dates into Chinese lunar text. The fields year, month
 * and day hold the choice being made; the arrow buttons and the cells change them, and UpdateView
 * or SelectDay shows the result. The working date in Consts is set by the OK and Now buttons,
 * through setWorkingDate. Open loads the choice from it again, so closing without OK drops the
 * choice. The lunar text comes from ICU's Chinese calendar, through lunarDate into lunarText.
 */
#include "Calendar.h"

#include "catalogue/INDSMgr.h"
#include "core/Consts.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QDateTime>
#include <QTimeZone>
#include <array>
#include <memory>
#include <unicode/ucal.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The order of the entries is part of the calculation: cycleText uses the remainder of the year's
// place as the index.
const std::array<QString, 10> heavenlyStems = {u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s,
                                               u"己"_s, u"庚"_s, u"辛"_s, u"壬"_s, u"癸"_s};
const std::array<QString, 12> earthlyBranches = {u"子"_s, u"丑"_s, u"寅"_s, u"卯"_s,
                                                 u"辰"_s, u"巳"_s, u"午"_s, u"未"_s,
                                                 u"申"_s, u"酉"_s, u"戌"_s, u"亥"_s};
const std::array<QString, 12> zodiacs = {u"鼠"_s, u"牛"_s, u"虎"_s, u"免"_s, u"龙"_s, u"蛇"_s,
                                         u"马"_s, u"羊"_s, u"猴"_s, u"鸡"_s, u"狗"_s, u"猪"_s};
const std::array<QString, 10> digits = {u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s,
                                        u"六"_s, u"七"_s, u"八"_s, u"九"_s, u"十"_s};

// The year's stem, branch and animal for a place 0..59 of the sixty-year cycle.
QString cycleText(int place) {
    // Place 42 gives stem 42 % 10 = 2 (丙) and branch 42 % 12 = 6 (午, with 马), so "丙午[马]年".
    return heavenlyStems[place % 10] + earthlyBranches[place % 12] + u"["_s + zodiacs[place % 12] +
           u"]年"_s;
}

// Pads with zeros, so that 2026, 3, 5 gives "2026-03-05" and fits the yyyy-MM-dd pattern that
// btnNowClick and btnOKClick parse it with.
QString dateText(int year, int month, int day) {
    return u"%1-%2-%3"_s.arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

// Lets unique_ptr close the ICU handle on whichever path lunarDate returns.
struct CalendarCloser {
    void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};

} // namespace

// --- Cells -----------------------------------------------------------------------------------

DayItem::DayItem(Calendar* owner, int row, int column)
    : QObject(owner), m_owner(owner), m_row(row), m_column(column) {
    setObjectName(u"day"_s);
}

void DayItem::setShown(bool shown) {
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

void DayItem::setDay(int day) {
    m_day = day;
    txtDay->setText(day > 0 ? QString::number(day) : QString());
}

// A hidden cell has no day to choose, so its click is dropped.
void DayItem::OnPointerClick() {
    if (m_shown)
        m_owner->SelectDay(this);
}

// --- The picker ------------------------------------------------------------------------------

Calendar::Calendar() {
    // Six rows are the most a month can need: 31 days starting on a Saturday reach place 6 + 31 =
    // 37, more than the 35 of five rows. The cells are added row by row, so the index is row * 7 +
    // column, and UpdateView relies on that order.
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column)
            dayList.append(new DayItem(this, row, column));
    }
    for (int weekday = 0; weekday < 7; ++weekday) {
        auto* label = new Label(this);
        label->setObjectName(u"weekday%1"_s.arg(weekday));
        m_weekdays.append(label);
    }
    subYearBtn->addAction([this] { SubYear(); });
    addYearBtn->addAction([this] { AddYear(); });
    subMonthBtn->addAction([this] { SubMonth(); });
    addMonthBtn->addAction([this] { AddMonth(); });
    btnNow->addAction([this] { btnNowClick(); });
    btnOK->addAction([this] { btnOKClick(); });
    btnClose->addAction([this] { CalendarPanel->hide(); });

    changetext& texts = changetext::Get();
    texts.registerLabel(txtTitle, u"00751"_s);
    texts.registerLabel(LaLunar, u"00755"_s);
    texts.registerButton(btnNow, u"00752"_s);
    texts.registerButton(btnOK, u"00753"_s);
    texts.registerButton(btnClose, u"00556"_s);
    // One text holds the seven names, Sunday first, apart by spaces.
    auto showWeekdays = [this] {
        // Extra spaces make no empty names. With fewer than seven names, value() leaves the
        // remaining labels blank.
        const QStringList names =
            TextImporter::GetLangTextbyId(u"00754"_s).split(u' ', Qt::SkipEmptyParts);
        for (int weekday = 0; weekday < 7; ++weekday)
            m_weekdays[weekday]->setText(names.value(weekday));
    };
    // One text serves seven labels, so changetext cannot re-label them itself. The title, which it
    // does re-label, serves as the sign of a language switch. The title was first set above,
    // before the connection exists, hence this direct call.
    showWeekdays();
    connect(txtTitle, &Label::textChanged, this, showWeekdays);

    const QDate start = workingDate();
    year = start.year();
    month = start.month();
    day = start.day();
    UpdateView();
}

QList<QObject*> Calendar::cells() const {
    QList<QObject*> objects;
    for (DayItem* cell : dayList)
        objects.append(cell);
    return objects;
}

QList<QObject*> Calendar::weekdayLabels() const {
    QList<QObject*> objects;
    for (Label* label : m_weekdays)
        objects.append(label);
    return objects;
}

// Falls back to the scheduler's date as long as no valid working date is set.
QDate Calendar::workingDate() const {
    const QDate date = Consts::SystemDate.date();
    return date.isValid() ? date : Scheduler::instance().currentDateTime().date();
}

void Calendar::Open() {
    const QDate date = workingDate();
    year = date.year();
    month = date.month();
    day = date.day();
    UpdateView();
    CalendarPanel->show();
}

void Calendar::UpdateView() {
    // n is the number of days and f the weekday of the first. October 2026 has n = 31 and f = 4
    // (Thursday), so cells 4 to 34 are shown and cell 4 gets the number 4 - 4 + 1 = 1.
    const int n = DaysFromMonth(year, month);
    const int f = WeekFromDay(year, month);
    txtYear->setText(QString::number(year));
    txtMonth->setText(QString::number(month));
    const QDate working = workingDate();
    for (int i = 0; i < dayList.size(); ++i) {
        DayItem* cell = dayList[i];
        if (i < f || i >= f + n) {
            cell->setShown(false);
            cell->setDay(0);
            cell->maskImg->hide();
            cell->selImg->hide();
            continue;
        }
        const int number = i - f + 1;
        cell->setDay(number);
        cell->setShown(true);
        // This compares with the working date, which may differ from the device's date. Its marker
        // goes before the chosen day's, so a cell does not show both.
        const bool today =
            number == working.day() && month == working.month() && year == working.year();
        cell->maskImg->setShown(today);
        // The chosen day stays marked across redraws.
        cell->selImg->setShown(!today && number == day);
    }
    showChosenDate();
}

void Calendar::showChosenDate() {
    txtLunarDateTime->setText(u"%1 / %2 / %3"_s.arg(day).arg(month).arg(year));
    txtChineseDate->setText(lunarText(QDate(year, month, day)));
}

// Needed after a change of month or year: 31 March moved to April becomes 30. The lowered day is
// kept, so going back to March gives 30, not 31.
void Calendar::keepDayInMonth() {
    day = std::clamp(day, 1, DaysFromMonth(year, month));
}

void Calendar::SubYear() {
    --year;
    keepDayInMonth();
    UpdateView();
}

void Calendar::AddYear() {
    ++year;
    keepDayInMonth();
    UpdateView();
}

void Calendar::SubMonth() {
    if (month <= 1) {
        month = 12;
        --year;
    } else {
        --month;
    }
    keepDayInMonth();
    UpdateView();
}

void Calendar::AddMonth() {
    if (month >= 12) {
        month = 1;
        ++year;
    } else {
        ++month;
    }
    keepDayInMonth();
    UpdateView();
}

// Moves the marker without a full redraw, as month and year are unchanged. Cells outside the month
// carry day 0 and are refused.
void Calendar::SelectDay(DayItem* cell) {
    if (!cell || cell->dayNumber() < 1)
        return;
    day = cell->dayNumber();
    for (DayItem* other : dayList)
        other->selImg->setShown(other == cell && !cell->maskImg->shown());
    showChosenDate();
}

// Sets the working date at midnight and writes it to the two labels outside the picker, so that
// they agree with it. An invalid date changes nothing.
void Calendar::setWorkingDate(const QDate& date) {
    if (!date.isValid())
        return;
    Consts::SystemDate = QDateTime(date, QTime(0, 0));
    const QString shown = u"%1 / %2 / %3"_s.arg(date.day()).arg(date.month()).arg(date.year());
    INDSMgr::Get().TodayDate->setText(shown);
    SolkMain::Get().m_TxtDate->setText(shown);
}

// Takes effect at once, without OK, and leaves the panel open. The working date is set before
// UpdateView, which reads it to place its marker.
void Calendar::btnNowClick() {
    const QDate today = Scheduler::instance().currentDateTime().date();
    year = today.year();
    month = today.month();
    day = today.day();
    setWorkingDate(QDate::fromString(dateText(year, month, day), u"yyyy-MM-dd"_s));
    UpdateView();
}

void Calendar::btnOKClick() {
    keepDayInMonth();
    const QDate chosen = QDate::fromString(dateText(year, month, day), u"yyyy-MM-dd"_s);
    if (!chosen.isValid())
        return;
    setWorkingDate(chosen);
    UpdateView();
    CalendarPanel->hide();
}

// --- Texts -----------------------------------------------------------------------------------

int Calendar::DaysFromMonth(int year, int month) {
    return QDate(year, month, 1).daysInMonth();
}

// Qt counts Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves the other days as
// they are.
int Calendar::WeekFromDay(int year, int month) {
    return QDate(year, month, 1).dayOfWeek() % 7;
}

// Year 4 begins a cycle at place 0, so 2026 gives 2022 % 60 = 42. The year number alone decides
// here; lunarText takes the calendar's cycle year instead, since days before the lunar new year
// belong to the previous one.
QString Calendar::GetLunarYear(int year) {
    if (year < 4) {
        qCDebug(lcUi).noquote() << u"----------------- 无效的年份 ----------------"_s;
        return {};
    }
    return cycleText((year - 4) % 60);
}

// Month 1 has a name of its own, and 2 to 10 come from the digits, so 8 gives 八月. Numbers outside
// 1 to 12 give an empty string.
QString Calendar::GetLunarMonth(int month) {
    if (month == 1)
        return u"正月"_s;
    if (month >= 2 && month <= 10)
        return DayToString(month) + u"月"_s;
    if (month == 11)
        return u"十一月"_s;
    if (month == 12)
        return u"十二（腊）月"_s;
    return {};
}

// The prefix changes by tens: 5 gives 初五, 15 gives 十五, and 25 gives 廿 with 25 % 20 = 5, so 廿五. For
// 30 the remainder is 0, for which DayToString adds nothing.
QString Calendar::GetLunarDay(int day) {
    if (day <= 10)
        return u"初"_s + DayToString(day);
    if (day <= 20)
        return u"十"_s + DayToString(day % 10);
    if (day <= 29)
        return u"廿"_s + DayToString(day % 20);
    return u"三十"_s + DayToString(day % 30);
}

// Maps 1 to 10 to the indexes 0 to 9. GetLunarDay relies on the empty result for 0.
QString Calendar::DayToString(int index) {
    if (index < 1 || index > 10)
        return {};
    return digits[index - 1];
}

Calendar::LunarDate Calendar::lunarDate(const QDate& date) {
    if (!date.isValid())
        return {};
    // ICU calls do nothing once status holds a failure, so the check after the last ucal_get also
    // covers the calls since the calendar was opened.
    UErrorCode status = U_ZERO_ERROR;
    // Noon in UTC: the calendar's day is the date's day, whatever the device's zone.
    std::unique_ptr<UCalendar, CalendarCloser> chinese(
        ucal_open(u"UTC", -1, "en@calendar=chinese", UCAL_DEFAULT, &status));
    if (U_FAILURE(status))
        return {};
    const QDateTime noon(date, QTime(12, 0), QTimeZone::utc());
    ucal_setMillis(chinese.get(), static_cast<UDate>(noon.toMSecsSinceEpoch()), &status);
    LunarDate lunar;
    lunar.cycleYear = ucal_get(chinese.get(), UCAL_YEAR, &status);
    // ICU counts months from 0. A leap month has the same number as the month it follows, so
    // leapMonth is needed to tell the two apart.
    lunar.month = ucal_get(chinese.get(), UCAL_MONTH, &status) + 1;
    lunar.leapMonth = ucal_get(chinese.get(), UCAL_IS_LEAP_MONTH, &status) != 0;
    lunar.day = ucal_get(chinese.get(), UCAL_DATE, &status);
    if (U_FAILURE(status) || lunar.cycleYear < 1 || lunar.cycleYear > 60)
        return {};
    return lunar;
}

// ICU's cycle year starts at 1 and cycleText's place at 0, hence the - 1: cycle year 43, month 1,
// day 1 gives 丙午[马]年正月初一. A leap sixth month is written 闰六月.
QString Calendar::lunarText(const QDate& date) {
    const LunarDate lunar = lunarDate(date);
    if (!lunar.valid())
        return {};
    // The twentieth is 二十: the short form 十 is only the traditional-style day text's.
    const QString dayText = lunar.day == 20 ? u"二十"_s : GetLunarDay(lunar.day);
    return cycleText(lunar.cycleYear - 1) + (lunar.leapMonth ? u"闰"_s : QString()) +
           GetLunarMonth(lunar.month) + dayText;
}
