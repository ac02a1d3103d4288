/*
 * Date helpers for the month and year pickers. They work out which competition month is current
 * under a turnover rule, give the locale's month names and a "Month Year" caption, list the
 * picker's years, and give the start and end months of a club year. All are free functions with no
 * shared state, and MonthYearText takes its month name from LongMonthNames.
 */
#include "core/CompetitionMonth.h"

#include <QLocale>

QDate CurrentCompetitionMonth(const QDate& today, TurnDayMode mode, int turnDaySpecific) {
    const QDate thisMonth(today.year(), today.month(), 1);
    const QDate nextMonth = thisMonth.addMonths(1);
    switch (mode) {
    case TurnDayMode::FirstDay:
        return thisMonth;
    case TurnDayMode::LastDay:
        // LastDay: only on the month's final day does the next month count as current. 31 Jan
        // gives 1 Feb, while 30 Jan gives 1 Jan.
        return today.day() == today.daysInMonth() ? nextMonth : thisMonth;
    case TurnDayMode::DayOfMonth:
        // DayOfMonth: with turnDaySpecific 15, the 14th stays in this month and the 15th moves on
        // to the next. A value above the month's length, say 31 in April, keeps this month all
        // month.
        return today.day() < turnDaySpecific ? thisMonth : nextMonth;
    }
    return thisMonth;
}

QStringList LongMonthNames() {
    QStringList names;
    const QLocale locale = QLocale::system();
    for (int m = 1; m <= 12; ++m)
        names << locale.monthName(m, QLocale::LongFormat);
    return names;
}

QString MonthYearText(const QDate& month) {
    return LongMonthNames().value(month.month() - 1) + QLatin1Char(' ') + QString::number(month.year());
}

QList<int> PickerYears(const QDate& today) {
    QList<int> years;
    for (int y = 2010; y <= today.year() + 5; ++y)
        years << y;
    return years;
}

ClubYearRange ClubYearEndingIn(int selectedYear, int yearlyStartMonth, int firstListedYear) {
    ClubYearRange r;
    // A start month outside 1..12 falls back to January, which makes the range one calendar year.
    r.startMonth = yearlyStartMonth < 1 || yearlyStartMonth > 12 ? 1 : yearlyStartMonth;
    r.endYear = selectedYear;
    if (r.startMonth == 1) {
        r.endMonth = 12;
        r.startYear = r.endYear;
    } else {
        // The club year ends the month before it starts. Start month 7 with year 2018 gives July
        // 2017 to June 2018. The start year is raised to firstListedYear when it would fall before
        // it.
        r.endMonth = r.startMonth - 1;
        r.startYear = selectedYear - 1 < firstListedYear ? firstListedYear : selectedYear - 1;
    }
    return r;
}
