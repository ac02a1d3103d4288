/*
 * Moves the entry filter's month by one and applies the date filter again. The step is refused
 * when no month is selected, when the entries give no date span, or when the new month lies
 * outside the span's months or the picker's years.
 */
#include "core/DateFilterMove.h"

#include "core/AppContext.h"
#include "core/CompetitionMonth.h"
#include "core/ListFilters.h"
#include "db/EntryDateSpan.h"

namespace {
QDate MonthOf(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}
} // namespace

bool DateFilterMove(AppContext& ctx, bool forward) {
    EntryFilterState& f = ctx.state.entryFilter;
    if (!f.month.isValid())
        return false;
    const EntryDateSpan span = EntryDatesOf(ctx.db.entries);
    if (!span.first.isValid() || !span.last.isValid())
        return false;
    const QDate from = MonthOf(f.month);
    const QDate to = from.addMonths(forward ? 1 : -1);
    // Compared as first-of-month dates. With entries from 10 Mar to 20 May and May selected,
    // forward gives June, which is past May and refused.
    if (forward ? to > MonthOf(span.last) : to < MonthOf(span.first))
        return false;
    const QList<int> years = PickerYears(ctx.clock.Today());
    // The picker's bounds run from January of its first year to December of its last.
    if (years.isEmpty() || to < QDate(years.first(), 1, 1) || to > QDate(years.last(), 12, 1))
        return false;
    f.month = to;
    ApplyEntryDateFilter(ctx);
    return true;
}
