#pragma once

#include "reports/EntryFileCopy.h"
#include "reports/ReportSelection.h"

class AppContext;

// The Additional Entry Actions group: entries chosen by criteria over a range of months, then flagged,
// unflagged, copied or left filtered for the viewer.
struct EntryActionCriteria {
    ReportSelection selection;
    int awardFrom =
        0; // items of the award pickers: 0 the empty item, i the award list's item i ("<None>", ...)
    int awardTo = 0;
    int scoreFrom = 0; // 0 the empty item, else the score
    int scoreTo = 0;
    int posFrom = 0; // 0 the empty item, else 1, 2 or 3
    int posTo = 0;
    QString category; // empty: any category
    bool excludeFlagged = false;
};

enum class EntryAction { Flag, Unflag, Copy, View };

// The criteria as one condition and the words of the confirmation question. `refusal` holds the message
// of a range given backwards (nothing else is then set).
struct EntryActionQuery {
    QString refusal;
    Predicate filter;
    QString period, member, award, score, position, category;
    QString Question() const;
};
EntryActionQuery BuildEntryActionQuery(AppContext& ctx, const EntryActionCriteria& criteria);

// "3 and 5", "1, 2, 3, 4, 5 and Master".
QString RatingWords(const QString& ratings);

enum class EntryActionOutcome { Stopped, Declined, NoMatches, Done };
struct EntryActionResult {
    EntryActionOutcome outcome = EntryActionOutcome::Stopped;
    int matched = 0;
    QString question; // the confirmation question asked
    CopyOutcome copy;
};

// btnExecActionClick: the period check, the criteria, both questions and the action. The entry list's
// filter and position come back afterwards, except after "View", which leaves the criteria filter on.
EntryActionResult ExecEntryAction(AppContext& ctx, const EntryActionCriteria& criteria, EntryAction action,
                                  const CopyLevels& levels = {});
