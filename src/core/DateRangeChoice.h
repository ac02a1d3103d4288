#pragma once

#include <QDate>
#include <QString>

class AppContext;

// The "Select Date Range" window's choice: first days of the start and end months.
struct DateRangeChoice {
    QDate start;
    QDate end;
};

// The window's preset: both months December, the end in the selected year and the start one year before
// it (or in the first year of the picker).
DateRangeChoice DefaultDateRange(int selectedYear, int firstListedYear);

// "Dec 2017 to Mar 2018": the first three letters of each long month name and the year.
QString DateRangeCaption(const DateRangeChoice& range);

// "OK" of the window: refuses a start after the end with "The To Date may not be less than the From Date"
// (false); otherwise records the range and its caption and filters again.
bool ApplyDateRange(AppContext& ctx, const DateRangeChoice& range);

// The "Range" box: the range replaces the month and year pickers; filters again.
void SetDateRangeOn(AppContext& ctx, bool on);
