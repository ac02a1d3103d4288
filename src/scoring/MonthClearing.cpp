/*
 * Runs one of four month-wide field clearings. ClearMonth selects the plain month under a
 * UserEntryFilter and asks with the texts TextsFor picks; ChangeEveryEntry then edits and posts
 * each row through Change, and SaveEntriesTable writes the file. The UserEntryFilter puts the
 * user's filter back on every return. A table error during the walk is logged and shown, and the
 * rows posted so far stay changed in memory.
 */
#include "scoring/MonthClearing.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/ListFilters.h"
#include "db/TableWalk.h"
#include "scoring/MonthSet.h"
#include "scoring/SaveEntriesTable.h"

#include <optional>

namespace {
// The four texts of one operation: the question up to the month name, the dialog title, the
// message after a save, and the operation name used in logs and by SaveEntriesTable.
struct ClearingTexts {
    QString questionStart;
    QString title;
    QString closing;
    QString operation;
};

ClearingTexts TextsFor(MonthClearing what) {
    switch (what) {
    case MonthClearing::Scores:
        return {
            QStringLiteral(
                "Are you sure you want to Remove the Scores from all the entries for the filtered month: "),
            QStringLiteral("Confirm Score removal"),
            QStringLiteral("Score Removal performed on all entries."), QStringLiteral("Clear Scores")};
    case MonthClearing::Votes:
        return {
            QStringLiteral(
                "Are you sure you want to Remove the Votes from all the entries for the filtered month: "),
            QStringLiteral("Confirm Votes removal"),
            QStringLiteral("Votes Removal performed on all entries."), QStringLiteral("Clear Votes")};
    case MonthClearing::Flags:
        return {
            QStringLiteral(
                "Are you sure you want to Remove the Flags from all the entries for the filtered month: "),
            QStringLiteral("Confirm Flags removal"),
            QStringLiteral("Flags Removal performed on all entries."), QStringLiteral("Remove Flags")};
    // Winners breaks out so the final return below serves it; that return also covers any value
    // outside the listed cases.
    case MonthClearing::Winners:
        break;
    }
    return {QStringLiteral("Are you sure you want to Reset the Winner data for the filtered month: "),
            QStringLiteral("Confirm Votes removal"),
            QStringLiteral("Winner data removal performed on all entries."), QStringLiteral("Reset Winners")};
}

// Only writes the fields: the caller must have put the row in edit and must post it.
void Change(Table& entries, MonthClearing what) {
    switch (what) {
    case MonthClearing::Scores:
        entries.SetValue(FieldName::Mark, Value());
        entries.SetValue(FieldName::Award, Value());
        // Each judge's mark is part of the score.
        for (int k = 1; k <= 7; ++k) {
            entries.SetValue(FieldName::JudgeName(k), Value());
            entries.SetValue(FieldName::JudgeMark(k), Value());
        }
        break;
    case MonthClearing::Votes:
        entries.SetValue(FieldName::Votes, Value());
        break;
    case MonthClearing::Flags:
        entries.SetValue(FieldName::Flagged, Value());
        break;
    case MonthClearing::Winners:
        entries.SetValue(FieldName::MonthPos, Value());
        break;
    }
}

// Walks the month in EntryID order; none of the fields changed select or order that view, so the cursor
// stays put while rows change.
void ChangeEveryEntry(AppContext& ctx, MonthClearing what) {
    Table& entries = ctx.db.entries;
    TableWalk walk(entries);
    entries.SetOrder(FieldName::EntryID, SortDirection::Ascending);
    int done = 0;
    for (entries.First(); !entries.Eof(); entries.Next()) {
        entries.Edit();
        Change(entries, what);
        entries.Post();
        ++done;
        ctx.ui.SetProgress(QStringLiteral("Updated: ") + QString::number(done));
        // Events are handled after each row, so the progress text updates during a long month.
        ctx.ui.ProcessEvents();
    }
}
} // namespace

bool ClearMonth(AppContext& ctx, MonthClearing what) {
    // The question names the month: the work covers every entry of it, whatever the list showed.
    UserEntryFilter userFilter(ctx);
    if (!SelectPlainMonth(ctx))
        return false;
    const ClearingTexts texts = TextsFor(what);
    // The question ends with the month in quotes, e.g. …filtered month: "March 2026"?, and No is
    // the default button.
    if (!ctx.ui.AskYesNo(texts.questionStart + QLatin1Char('"') + SelectedMonthText(ctx) +
                             QStringLiteral("\"?"),
                         texts.title, MsgButton::No))
        return false;

    // The busy state is ended before the error box appears; otherwise it lasts to the end of the
    // function.
    std::optional<BusyState> busy(std::in_place, ctx.ui);
    bool saved = false;
    try {
        ChangeEveryEntry(ctx, what);
        // SaveEntriesTable shows and logs its own errors and returns false, so the catch below
        // covers the walk.
        saved = SaveEntriesTable(ctx, texts.operation);
    } catch (const TableError& e) {
        ctx.LogError(texts.operation + QStringLiteral(" - Error: ") + e.Message());
        busy.reset();
        ctx.ui.ShowError(QStringLiteral("Error: ") + e.Message());
        return false;
    }
    // The record count is shown whether or not the save worked.
    ctx.ui.SetProgress(QStringLiteral("Count: ") + QString::number(ctx.db.entries.RecordCount()));
    if (saved)
        ctx.ui.ShowMessage(texts.closing);
    return saved;
}
