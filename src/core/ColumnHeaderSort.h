#pragma once

#include "db/ListSortState.h"

#include <QStringList>

class AppContext;

// A click on a column's header panel: a new column becomes primary with the old primary as secondary; the
// primary column again toggles the direction. `descendingFirst` lists the fields a new column starts
// descending on (scores and positions read best first).
ListSortState HeaderClickOrder(const ListSortState& current, const QString& field,
                               const QStringList& descendingFirst = {});

// Whether the entry list's header panel `column` of `columnCount` reacts: never the last, and not the
// first while the list shows one month (it is ordered by file name then, every row has the same month).
bool EntryHeaderClickable(AppContext& ctx, int column, int columnCount);
bool MemberHeaderClickable(int column, int columnCount);

// Orders the entry (member) list after a click on the header of `field` and records the order for the
// header marks. Returns false when the order could not be applied (the user was told).
bool EntryHeaderClick(AppContext& ctx, const QString& field);
bool MemberHeaderClick(AppContext& ctx, const QString& field);
