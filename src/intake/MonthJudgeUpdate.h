#pragma once

#include <QString>

class AppContext;

enum class MonthJudgeOutcome {
    Updated,
    NoEntries, // no month with entries selected
    NoName,    // "Please capture a Judge": the name box takes the focus
    Declined,
    Failed, // said and logged
};

// "Add/Update/Remove Judge": sets `Judge` of every entry of the selected month to the trimmed name, or
// empties it with `remove`, after "Confirm Judge update"; ends with "Judge update performed on n entries.".
// The entry list is left on the plain month with member and judge on "<All>".
MonthJudgeOutcome UpdateMonthJudge(AppContext& ctx, const QString& name, bool remove);
