/*
 * Turns a click on a list's column header into a new sort order and applies it. The clicked field
 * becomes the first key and the old first key becomes the second, while clicking the first key
 * again flips the direction. The entry list's mark, position, votes and flagged columns start
 * descending. The stored state changes only when SortDS succeeds.
 */
#include "core/ColumnHeaderSort.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "core/SortDS.h"

ListSortState HeaderClickOrder(const ListSortState& current, const QString& field,
                               const QStringList& descendingFirst) {
    ListSortState next = current;
    if (QString::compare(field, current.col1, Qt::CaseInsensitive) == 0) {
        next.dir = current.dir == 1 ? 0 : 1;
        return next;
    }
    next.col2 = current.col1;
    next.col1 = field;
    // For example, with col1 A ascending, a click on B gives col1 B and col2 A, with the direction
    // taken from descendingFirst; a second click on B flips it.
    next.dir = descendingFirst.contains(field, Qt::CaseInsensitive) ? 1 : 0;
    return next;
}

bool EntryHeaderClickable(AppContext& ctx, int column, int columnCount) {
    // The last column never sorts, and for entries column 0 doesn't either while a filter applies
    // without a date range.
    if (column < 0 || column >= columnCount - 1)
        return false;
    const EntryFilterState& f = ctx.state.entryFilter;
    return !(column == 0 && f.applyFilter && !f.dateRange);
}

bool MemberHeaderClickable(int column, int columnCount) {
    return column >= 0 && column < columnCount - 1;
}

namespace {
bool ApplyHeaderOrder(AppContext& ctx, Table& table, ListSortState& state, const ListSortState& next) {
    if (!SortDS(ctx, table, next.FieldList(),
                next.Descending() ? SortDirection::Descending : SortDirection::Ascending))
        return false;
    state = next;
    return true;
}
} // namespace

bool EntryHeaderClick(AppContext& ctx, const QString& field) {
    static const QStringList bestFirst{FieldName::Mark, FieldName::MonthPos, FieldName::Votes,
                                       FieldName::Flagged};
    ListSortState& state = ctx.state.entryFilter.sort;
    return ApplyHeaderOrder(ctx, ctx.db.entries, state, HeaderClickOrder(state, field, bestFirst));
}

bool MemberHeaderClick(AppContext& ctx, const QString& field) {
    ListSortState& state = ctx.state.memberFilter.sort;
    return ApplyHeaderOrder(ctx, ctx.db.members, state, HeaderClickOrder(state, field));
}
