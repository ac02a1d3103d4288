#include "interchange/ScoreExport.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "db/ListFilters.h"
#include "db/TableWalk.h"
#include "interchange/CsvCells.h"
#include "interchange/CsvTextFile.h"
#include "interchange/InterchangeDialogs.h"
#include "interchange/ScoreFilePreparation.h"

QStringList CompetitionDataLines(Table& entries) {
    QStringList lines{kCompetitionDataHeader};
    TableWalk walk(entries);
    for (entries.First(); !entries.Eof(); entries.Next()) {
        // An unset score is an empty cell, so that a score of 0 comes back as 0; no votes are written
        // as 0, which the import reads back as none.
        const Value mark = entries.GetValue(QStringLiteral("Mark"));
        lines << CsvLine()
                     .Cell(entries.AsString(QStringLiteral("FileName")))
                     .Cell(entries.AsString(QStringLiteral("Judge")))
                     .Plain(mark.IsNull() ? QString() : QString::number(mark.AsInt()))
                     .Number(entries.AsInt(QStringLiteral("Votes")))
                     .Cell(entries.AsString(QStringLiteral("MonthPos")))
                     .Cell(entries.AsString(QStringLiteral("Award")))
                     .Text();
    }
    return lines;
}

namespace {

// The key of the entry list's current row; null when the list is empty.
Value CurrentEntryKey(Table& entries) {
    if (!entries.IsDefined() || entries.IsEmpty() || entries.RecNo() < 0)
        return {};
    return entries.GetValue(QStringLiteral("EntryID"));
}

} // namespace

ScoreFileOutcome ExportScores(AppContext& ctx, int year, int month) {
    // Re-filtering moves the list to its first row; the user's entry stays selected.
    const Value current = CurrentEntryKey(ctx.db.entries);
    const QDate first = PrepareScoreFileMonth(ctx, year, month, ScoreFileDirection::Export);
    if (!first.isValid())
        return ScoreFileOutcome::Stopped;

    const QString path = ChooseInterchangeFile(ctx.ui, ctx.workFolder, CompetitionDataExportDialog(first),
                                               ScoreFileFolder(ctx));
    if (path.isEmpty())
        return ScoreFileOutcome::Stopped;
    BusyState busy(ctx.ui);

    ctx.state.entryFilter = EntryFilterState{};
    ctx.state.entryFilter.month = first;
    ApplyEntryDateFilter(ctx);
    if (!current.IsNull())
        ctx.db.entries.Locate({{QStringLiteral("EntryID"), current}});

    QString error;
    bool written = false;
    try {
        written = WriteTextLines(path, CompetitionDataLines(ctx.db.entries), &error);
    } catch (const TableError& e) {
        error = e.Message();
    }
    if (!written) {
        busy.End();
        ctx.LogError(QStringLiteral("btnExportScoresClick - Error while exporting scores: ") + error);
        ctx.ui.ShowError(QStringLiteral("Error while exporting scores: ") + error);
        return ScoreFileOutcome::Failed;
    }
    busy.End();
    ctx.ui.ShowMessage(kScoreExportCompleteText);
    return ScoreFileOutcome::Done;
}
