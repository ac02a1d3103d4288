#include "interchange/ScoreExport.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/ListFilters.h"
#include "core/NameText.h"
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
        // A line break kept in an older table's judge name would split the line: it goes out as a blank.
        const Value mark = entries.GetValue(FieldName::Mark);
        lines << CsvLine()
                     .Cell(entries.AsString(FieldName::FileName))
                     .Cell(NameText(entries.AsString(FieldName::Judge)))
                     .Plain(mark.IsNull() ? QString() : QString::number(mark.AsInt()))
                     .Number(entries.AsInt(FieldName::Votes))
                     .Cell(entries.AsString(FieldName::MonthPos))
                     .Cell(entries.AsString(FieldName::Award))
                     .Text();
    }
    return lines;
}

namespace {

// The key of the entry list's current row; null when the list is empty.
Value CurrentEntryKey(Table& entries) {
    if (!entries.IsDefined() || entries.IsEmpty() || entries.RecNo() < 0)
        return {};
    return entries.GetValue(FieldName::EntryID);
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
        ctx.db.entries.Locate({{FieldName::EntryID, current}});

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
