#pragma once

#include <QDate>
#include <QStringList>

// Where the "current" competition month turns over.
enum class TurnDayMode { FirstDay = 0, LastDay = 1, DayOfMonth = 2 };

// The competition month (its first day) that the month and year pickers start on.
QDate CurrentCompetitionMonth(const QDate& today, TurnDayMode mode, int turnDaySpecific);

// The twelve long month names in the system's language.
QStringList LongMonthNames();

// A competition month as the questions name it: "March 2018".
QString MonthYearText(const QDate& month);

// The years of the year pickers: 2010 to this year + 5.
QList<int> PickerYears(const QDate& today);

// One club year ending in the selected year, for the reporting range pickers.
struct ClubYearRange {
    int startMonth = 1; // 1..12
    int startYear = 0;
    int endMonth = 12;
    int endYear = 0;
};
ClubYearRange ClubYearEndingIn(int selectedYear, int yearlyStartMonth, int firstListedYear);
