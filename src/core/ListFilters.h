#pragma once

#include <QString>

class AppContext;

// Rebuild the entry and member views from the filter controls' state (ctx.state.entryFilter and
// ctx.state.memberFilter). Every operation that changes entries or members calls them afterwards.
//
// The entry view: the selected month ("Filter"), the range ("Range") or every month, the member or the
// members of the ticked ratings, the flagged entries only, then the judge. Afterwards the state holds the
// judge items, the month's most frequent judge, the counts, the grid hint and the order (ascending by
// file name, or by month and file name). On failure the user is told, a log line is written and the
// previous view stays.
void ApplyEntryDateFilter(AppContext& ctx);
// The member view: ratings, camera and paid state. The order is left as it is.
void ApplyMemberFilter(AppContext& ctx);

// Ticks all six entry rating boxes and filters once.
void SelectAllRatings(AppContext& ctx);
// Ticks or unticks all six member rating boxes and filters once.
void SelectAllMemberRatings(AppContext& ctx, bool ticked);
// Unticks all six entry rating boxes and filters once (an empty list).
void ClearAllRatings(AppContext& ctx);

// The month view used before month actions: flagged and range off, "Filter" on, member and judge on
// "<All>", all ratings ticked; filters once.
void ResetToMonthView(AppContext& ctx);

// "Flagged: " + the flagged entries in the current view (also kept as entryFilter.flaggedCount).
QString SetFlaggedCountCaption(AppContext& ctx);
