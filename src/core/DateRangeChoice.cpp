/*
 * Builds, captions and applies the entry list's date range. The range and its caption are stored
 * in the entry filter state, and ApplyEntryDateFilter runs after each change.
 */
#include "core/DateRangeChoice.h"

#include "core/AppContext.h"
#include "core/CompetitionMonth.h"
#include "core/ListFilters.h"

DateRangeChoice DefaultDateRange(int selectedYear, int firstListedYear) {
    // Selected year 2018 with first listed year 2010 gives Dec 2017 to Dec 2018. Selected year
    // 2010 puts both ends in 2010.
    const int startYear = selectedYear - 1 < firstListedYear ? firstListedYear : selectedYear - 1;
    return {QDate(startYear, 12, 1), QDate(selectedYear, 12, 1)};
}

QString DateRangeCaption(const DateRangeChoice& range) {
    const QStringList months = LongMonthNames();
    const auto part = [&](const QDate& d) {
        // The first three letters of the locale's long name. For an invalid date the month index
        // is out of range, which gives an empty name.
        return months.value(d.month() - 1).left(3) + QLatin1Char(' ') + QString::number(d.year());
    };
    return part(range.start) + QStringLiteral(" to ") + part(range.end);
}

bool ApplyDateRange(AppContext& ctx, const DateRangeChoice& range) {
    // An invalid date gets the same message as a reversed range. Equal start and end months are
    // accepted.
    if (!range.start.isValid() || !range.end.isValid() || range.start > range.end) {
        ctx.ui.ShowMessage(QStringLiteral("The To Date may not be less than the From Date"));
        return false;
    }
    EntryFilterState& f = ctx.state.entryFilter;
    f.rangeStart = range.start;
    f.rangeEnd = range.end;
    f.rangeCaption = DateRangeCaption(range);
    ApplyEntryDateFilter(ctx);
    return true;
}

void SetDateRangeOn(AppContext& ctx, bool on) {
    ctx.state.entryFilter.dateRange = on;
    ApplyEntryDateFilter(ctx);
}
