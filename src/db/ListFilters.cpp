/*
 * Re-applies each list's view, keeping the table's current index as its order.
 */
#include "db/ListFilters.h"

#include "core/AppContext.h"

void ApplyEntryDateFilter(AppContext& ctx) {
    Table& entries = ctx.db.entries;
    if (!entries.IsDefined())
        return;
    const QDate month = ctx.state.entryFilter.month;
    // An invalid month gives an empty Predicate, so every entry shows.
    entries.SetView(month.isValid() ? Predicate::Eq(QStringLiteral("CompDate"), month) : Predicate(),
                    entries.IndexName());
}

void ApplyMemberFilter(AppContext& ctx) {
    Table& members = ctx.db.members;
    if (!members.IsDefined())
        return;
    // The members view gets no condition at all.
    members.SetView(Predicate(), members.IndexName());
}
