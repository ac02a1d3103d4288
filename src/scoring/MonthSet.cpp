#include "scoring/MonthSet.h"

#include "core/AppContext.h"
#include "core/CompetitionMonth.h"
#include "core/ListFilters.h"

bool SelectPlainMonth(AppContext& ctx) {
    // The filter state holds only the month today; the other filters are off by construction.
    ApplyEntryDateFilter(ctx);
    // Without a selected month the view would span every month: nothing month-wide may act on that.
    if (!ctx.state.entryFilter.month.isValid() || !ctx.db.entries.IsDefined() || ctx.db.entries.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No entries found - please select a month with entries."));
        return false;
    }
    return true;
}

QString SelectedMonthText(const AppContext& ctx) {
    const QDate month = ctx.state.entryFilter.month;
    if (!month.isValid())
        return QString();
    return LongMonthNames().value(month.month() - 1) + QLatin1Char(' ') + QString::number(month.year());
}
