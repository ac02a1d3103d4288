#include "scoring/MonthSet.h"

#include "core/AppContext.h"
#include "core/CompetitionMonth.h"
#include "core/ListFilters.h"

bool SelectPlainMonth(AppContext& ctx) {
    ResetToMonthView(ctx);
    // Without a selected month the view would span every month: nothing month-wide may act on that.
    if (!ctx.state.entryFilter.month.isValid() || !ctx.db.entries.IsDefined() || ctx.db.entries.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No entries found - please select a month with entries."));
        return false;
    }
    return true;
}

UserEntryFilter::UserEntryFilter(AppContext& ctx) : ctx_(ctx), saved_(ctx.state.entryFilter) {}

UserEntryFilter::~UserEntryFilter() {
    if (kept_)
        return;
    // Only the user's choices come back; the month, the range window and the sort are the controls' own.
    EntryFilterState& f = ctx_.state.entryFilter;
    f.applyFilter = saved_.applyFilter;
    f.dateRange = saved_.dateRange;
    f.member = saved_.member;
    f.judge = saved_.judge;
    f.ratings = saved_.ratings;
    f.flaggedOnly = saved_.flaggedOnly;
    if (ctx_.db.entries.IsDefined())
        ApplyEntryDateFilter(ctx_);
}

QString SelectedMonthText(const AppContext& ctx) {
    const QDate month = ctx.state.entryFilter.month;
    if (!month.isValid())
        return QString();
    return LongMonthNames().value(month.month() - 1) + QLatin1Char(' ') + QString::number(month.year());
}
