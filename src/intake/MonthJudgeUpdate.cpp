/*
 * Sets or clears the Judge field on every entry of the month selected in the entry list, after a
 * confirmation, then saves the entries table. ResetToMonthView runs first, so the walk covers the
 * plain month. After the confirmation, ApplyEntryDateFilter runs again on both the success and the
 * error exits, so the list is renewed either way.
 */
#include "intake/MonthJudgeUpdate.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/ListFilters.h"
#include "core/NameText.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "scoring/MonthSet.h"
#include "scoring/SaveEntriesTable.h"

#include <optional>

MonthJudgeOutcome UpdateMonthJudge(AppContext& ctx, const QString& name, bool remove) {
    ResetToMonthView(ctx);
    Table& entries = ctx.db.entries;
    if (!ctx.state.entryFilter.month.isValid() || !entries.IsDefined() || entries.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral(
            "No entries to Add/Remove/Update a Judge to - please select a month with entries."));
        return MonthJudgeOutcome::NoEntries;
    }
    // With `remove` the judge is an empty string and `name` is not looked at.
    const QString judge = remove ? QString() : NameText(name);
    if (!remove && judge.isEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("Please capture a Judge"));
        return MonthJudgeOutcome::NoName;
    }
    const QString month = QLatin1Char('"') + SelectedMonthText(ctx) + QLatin1Char('"');
    const QString question =
        remove
            ? QStringLiteral("Are you sure you want to remove the Judge from all the entries for the "
                             "filtered month: ") +
                  month + QLatin1Char('?')
            : QStringLiteral("Are you sure you want to add the Judge: \"") + judge +
                  QStringLiteral("\" to all the entries for the filtered month: ") + month + QLatin1Char('?');
    if (!ctx.ui.AskYesNo(question, QStringLiteral("Confirm Judge update")))
        return MonthJudgeOutcome::Declined;

    const QString operation = QStringLiteral("btnUpdateJudgeClick");
    // Held in an optional, so the busy state can end before the error or the final message is
    // shown.
    std::optional<BusyState> busy(std::in_place, ctx.ui);
    int done = 0;
    bool saved = false;
    try {
        ApplyEntryDateFilter(ctx);
        {
            // EntryID order: the judge changed selects nothing of this view, so the walk stays put.
            TableWalk walk(entries);
            entries.SetOrder(FieldName::EntryID, SortDirection::Ascending);
            for (entries.First(); !entries.Eof(); entries.Next()) {
                entries.Edit();
                entries.SetValue(FieldName::Judge, judge);
                entries.Post();
                ++done;
                ctx.ui.SetProgress(QStringLiteral("Updated: ") + QString::number(done));
                ctx.ui.ProcessEvents();
            }
        }
        // While additional images are shown, SaveEntriesTable is not called and the update counts
        // as saved.
        saved = ctx.state.entryFilter.additionalImagesShown || SaveEntriesTable(ctx, operation);
    } catch (const TableError& e) {
        // An edit left open by the throw is cancelled, so the table is back in browse state before
        // the filter is applied again.
        if (entries.State() != TableState::Browse)
            entries.Cancel();
        ctx.LogError(operation + QStringLiteral(" - Error: ") + e.Message());
        busy.reset();
        ctx.ui.ShowError(QStringLiteral("Error: ") + e.Message());
        ApplyEntryDateFilter(ctx);
        return MonthJudgeOutcome::Failed;
    }
    busy.reset();
    // Counters, the judge name box and the judge pick-list follow.
    ApplyEntryDateFilter(ctx);
    ctx.ui.SetProgress(QStringLiteral("Count: ") + QString::number(entries.RecordCount()));
    // A failed save returns Failed without the done message, after the filter and the count have
    // been renewed.
    if (!saved)
        return MonthJudgeOutcome::Failed;
    ctx.ui.ShowMessage(QStringLiteral("Judge update performed on ") + QString::number(done) +
                       QStringLiteral(" entries."));
    return MonthJudgeOutcome::Updated;
}
