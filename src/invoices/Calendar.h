#pragma once

#include "core/Registry.h"
#include "ui/Controls.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class Calendar;

// One cell of the month grid: its day number, today's marker and the chosen day's marker.
class DayItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the calendar")
    SOLK_CONTROL(Label, txtDay)
    SOLK_CONTROL(Panel, maskImg)
    SOLK_CONTROL(Panel, selImg)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(int row MEMBER m_row CONSTANT)
    Q_PROPERTY(int column MEMBER m_column CONSTANT)

public:
    static constexpr int spacing = 165;
    static constexpr int xOffset = -500;
    static constexpr int yOffset = 400;

    DayItem(Calendar* owner, int row, int column);

    bool shown() const { return m_shown; }
    void setShown(bool shown);
    // The day shown; 0 while the cell is hidden.
    int dayNumber() const { return m_day; }
    void setDay(int day);
    // The cell's place in the parent's coordinates.
    int x() const { return spacing * m_column + xOffset; }
    int y() const { return yOffset - spacing * m_row; }

    Q_INVOKABLE void OnPointerClick();

signals:
    void shownChanged();

private:
    Calendar* m_owner;
    int m_row;
    int m_column;
    int m_day = 0;
    bool m_shown = false;
};

// The date picker: a month grid that sets the working date (Consts::SystemDate), with texts in
// the Chinese traditional style and the chosen day's Chinese lunar date.
class Calendar : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(Calendar)

    // The picker's own panel, hidden by OK and by the close button.
    SOLK_CONTROL(Panel, CalendarPanel)
    SOLK_CONTROL(Label, txtTitle)
    SOLK_CONTROL(Label, txtYear)
    SOLK_CONTROL(Label, txtMonth)
    SOLK_CONTROL(Label, txtLunarDateTime)
    // The chosen day in the Chinese lunar calendar.
    SOLK_CONTROL(Label, txtChineseDate)
    SOLK_CONTROL(Label, LaLunar)
    SOLK_CONTROL(Button, subYearBtn)
    SOLK_CONTROL(Button, addYearBtn)
    SOLK_CONTROL(Button, subMonthBtn)
    SOLK_CONTROL(Button, addMonthBtn)
    SOLK_CONTROL(Button, btnNow)
    SOLK_CONTROL(Button, btnOK)
    SOLK_CONTROL(Button, btnClose)
    Q_PROPERTY(QList<QObject*> dayList READ cells CONSTANT)
    // The weekday captions, Sunday first.
    Q_PROPERTY(QList<QObject*> weekdayLabels READ weekdayLabels CONSTANT)

public:
    Calendar();

    QList<DayItem*> dayList;
    int year = 0;
    int month = 0;
    int day = 0;

    // Shows the working date's month with that day chosen.
    Q_INVOKABLE void Open();
    void UpdateView();
    void SubYear();
    void AddYear();
    void SubMonth();
    void AddMonth();
    void SelectDay(DayItem* cell);
    void btnNowClick();
    void btnOKClick();

    static int DaysFromMonth(int year, int month);
    // The weekday of the month's first day, Sunday 0 to Saturday 6.
    static int WeekFromDay(int year, int month);
    static QString GetLunarYear(int year);
    static QString GetLunarMonth(int month);
    static QString GetLunarDay(int day);
    static QString DayToString(int index);

    // A day of the Chinese lunar calendar: the year's place in the sixty-year cycle (1 for
    // 甲子), the month 1 to 12 (and whether it is a leap month) and the day 1 to 30.
    struct LunarDate {
        int cycleYear = 0;
        int month = 0;
        bool leapMonth = false;
        int day = 0;
        bool valid() const { return cycleYear > 0; }
        bool operator==(const LunarDate&) const = default;
    };
    static LunarDate lunarDate(const QDate& date);
    // "丙午[马]年正月初一"; empty when the date cannot be converted.
    static QString lunarText(const QDate& date);

    QList<QObject*> cells() const;
    QList<QObject*> weekdayLabels() const;

private:
    QList<Label*> m_weekdays;
    void keepDayInMonth();
    void setWorkingDate(const QDate& date);
    void showChosenDate();
    QDate workingDate() const;
};
