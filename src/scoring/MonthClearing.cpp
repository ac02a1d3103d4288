#include "scoring/MonthClearing.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "db/ListFilters.h"
#include "db/TableWalk.h"
#include "scoring/MonthSet.h"
#include "scoring/SaveEntriesTable.h"

#include <optional>

namespace {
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
    case MonthClearing::Winners:
        break;
    }
    return {QStringLiteral("Are you sure you want to Reset the Winner data for the filtered month: "),
            QStringLiteral("Confirm Votes removal"),
            QStringLiteral("Winner data removal performed on all entries."), QStringLiteral("Reset Winners")};
}

void Change(Table& entries, MonthClearing what) {
    switch (what) {
    case MonthClearing::Scores:
        entries.SetValue(QStringLiteral("Mark"), Value());
        entries.SetValue(QStringLiteral("Award"), Value());
        break;
    case MonthClearing::Votes:
        entries.SetValue(QStringLiteral("Votes"), Value());
        break;
    case MonthClearing::Flags:
        entries.SetValue(QStringLiteral("Flagged"), Value());
        break;
    case MonthClearing::Winners:
        entries.SetValue(QStringLiteral("MonthPos"), Value());
        break;
    }
}

// Walks the month in EntryID order; none of the fields changed select or order that view, so the cursor
// stays put while rows change.
void ChangeEveryEntry(AppContext& ctx, MonthClearing what) {
    Table& entries = ctx.db.entries;
    TableWalk walk(entries);
    entries.SetOrder(QStringLiteral("EntryID"), SortDirection::Ascending);
    int done = 0;
    for (entries.First(); !entries.Eof(); entries.Next()) {
        entries.Edit();
        Change(entries, what);
        entries.Post();
        ++done;
        ctx.ui.SetProgress(QStringLiteral("Updated: ") + QString::number(done));
        ctx.ui.ProcessEvents();
    }
}
} // namespace

bool ClearMonth(AppContext& ctx, MonthClearing what) {
    if (!SelectPlainMonth(ctx))
        return false;
    const ClearingTexts texts = TextsFor(what);
    if (!ctx.ui.AskYesNo(texts.questionStart + QLatin1Char('"') + SelectedMonthText(ctx) +
                             QStringLiteral("\"?"),
                         texts.title, MsgButton::No))
        return false;

    std::optional<BusyState> busy(std::in_place, ctx.ui);
    bool saved = false;
    try {
        ApplyEntryDateFilter(ctx);
        ChangeEveryEntry(ctx, what);
        saved = SaveEntriesTable(ctx, texts.operation);
    } catch (const TableError& e) {
        ctx.LogError(texts.operation + QStringLiteral(" - Error: ") + e.Message());
        busy.reset();
        ctx.ui.ShowError(QStringLiteral("Error: ") + e.Message());
        return false;
    }
    ctx.ui.SetProgress(QStringLiteral("Count: ") + QString::number(ctx.db.entries.RecordCount()));
    if (saved)
        ctx.ui.ShowMessage(texts.closing);
    return saved;
}
