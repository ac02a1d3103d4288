/*
 * Runs the entry filter once inside a table walk. It then puts back the whole saved entry filter
 * state, keeping only the judge items and month judge that this run produced.
 */
#include "core/JudgeChoices.h"

#include "core/AppContext.h"
#include "core/ListFilters.h"
#include "db/TableWalk.h"

void RefreshJudgeChoices(AppContext& ctx) {
    EntryFilterState& f = ctx.state.entryFilter;
    Table& entries = ctx.db.entries;
    if (f.additionalImagesShown || !entries.IsDefined())
        return;
    const EntryFilterState saved = f;
    {
        TableWalk walk(entries);
        ApplyEntryDateFilter(ctx);
    }
    const QStringList items = f.judgeItems;
    const QString monthJudge = f.monthJudge;
    // The counts and the chosen judge describe the list on screen.
    f = saved;
    f.judgeItems = items;
    f.monthJudge = monthJudge;
}
