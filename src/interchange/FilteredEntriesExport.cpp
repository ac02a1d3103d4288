/*
 * Builds and writes the export of the entries the entry list shows. ExportFilteredEntries checks
 * that there are entries and settles whether member detail is wanted. It then proposes a file name
 * made by FilteredEntriesFileName through the folder-remembering save dialog. Finally it writes
 * the lines of FilteredEntriesLines with WriteTextLines under a busy state. A TableError thrown
 * while walking the tables and a false from the writer both end in the same logged and shown
 * error.
 */
#include "interchange/FilteredEntriesExport.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "interchange/CsvCells.h"
#include "interchange/CsvTextFile.h"
#include "interchange/CsvValues.h"
#include "interchange/InterchangeDialogs.h"
#include "interchange/MemberColumns.h"
#include "interchange/SettingFolder.h"

namespace {

QString MonthText(const QDate& month, const QLocale& locale) {
    return CsvDateText(month, CsvDateFormat::MonthYear, locale);
}

// A filter text as part of a file name: no folder separators or control characters.
QString NamePart(QString text) {
    // Each offending character is replaced one for one, so a judge "A/B" becomes "A-B" and the
    // text keeps its length.
    for (QChar& c : text)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            c = QLatin1Char('-');
    return text;
}

} // namespace

QString FilteredEntriesFileName(const EntryFilterState& f, bool memberDetail, const QLocale& locale) {
    QString name = QStringLiteral("Filtered Entries Export");
    // Each active filter appends one clause in a fixed order; with no filter in force the name is
    // the bare title.
    if (f.applyFilter)
        name += QStringLiteral(" - CompDate = '") + MonthText(f.month, locale) + QLatin1Char('\'');
    if (f.dateRange)
        name += QStringLiteral(" - Date Range = '") + MonthText(f.rangeStart, locale) +
                QStringLiteral(" to ") + MonthText(f.rangeEnd, locale) + QLatin1Char('\'');
    // kPickAllPaid is tested before kPickAll, so the paid-members choice gets its own clause and
    // any other pick is treated as a member name.
    if (f.member == kPickAllPaid)
        name += QStringLiteral(" - Paid Members");
    else if (f.member != kPickAll)
        name += QStringLiteral(" - Member = '") + NamePart(f.member) + QLatin1Char('\'');
    if (f.judge != kPickAll)
        name += QStringLiteral(" - Judge = '") + NamePart(f.judge) + QLatin1Char('\'');
    // The ratings only narrow the list when a box is unticked.
    if (f.ratingsEnabled && f.ratings != kAllRatings)
        name += QStringLiteral(" - Star rating = '") + f.ratings + QLatin1Char('\'');
    if (f.flaggedOnly)
        name += QStringLiteral(" - Flagged Only");
    if (memberDetail)
        name += QStringLiteral(" (Member detail included)");
    return name;
}

QStringList FilteredEntriesLines(Table& entries, Table* members) {
    // With member detail, the member columns follow the entry columns after a comma, matching the
    // cells MemberDetailCells appends.
    QStringList lines{members ? kFilteredEntriesHeader + QLatin1Char(',') + kMemberDetailHeader
                              : kFilteredEntriesHeader};
    // Both walks are set up before the member filter is cleared and before the loop moves either
    // table's current row.
    TableWalk walk(entries);
    std::optional<TableWalk> memberWalk;
    if (members) {
        memberWalk.emplace(*members);
        // The filter is cleared before the loop, so the member lookups below are not limited by
        // the member list's filter.
        members->ClearFilter();
    }
    using namespace FieldName;
    // Follows the entry table's current view in its order, so the file lists what the entry list
    // shows.
    for (entries.First(); !entries.Eof(); entries.Next()) {
        CsvLine line;
        line.Number(entries.AsInt(EntryID))
            .Number(entries.AsInt(MemberID))
            .Guarded(CsvDateText(entries.AsDate(CompDate), CsvDateFormat::MonthYear))
            .SheetCell(entries.AsString(FileName))
            .SheetCell(entries.AsString(DirLocation))
            .SheetCell(entries.AsString(Title))
            .SheetCell(entries.AsString(Category))
            .Number(entries.AsInt(Width))
            .Number(entries.AsInt(Height))
            .Number(entries.AsInt(Size))
            .SheetCell(entries.AsString(Judge))
            .Number(entries.AsInt(Mark))
            .Number(entries.AsInt(Votes))
            .SheetCell(entries.AsString(MonthPos))
            .SheetCell(entries.AsString(Comment))
            .SheetCell(entries.AsString(Flagged))
            .SheetCell(entries.AsString(Award));
        // An entry whose member is not found gets no member cells, so its line is shorter than the
        // header.
        if (members && members->Locate({{MemberID, entries.AsInt(MemberID)}}))
            line.Raw(MemberDetailCells(*members));
        lines << line.Text();
    }
    return lines;
}

FilteredExportOutcome ExportFilteredEntries(AppContext& ctx, std::optional<bool> memberDetail) {
    Table& entries = ctx.db.entries;
    // An undefined or empty table stops before any question or dialog.
    if (!entries.IsDefined() || entries.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No entries to export."));
        return FilteredExportOutcome::Stopped;
    }
    // A value given by the caller skips the question; otherwise No is the default button.
    const bool withMembers =
        memberDetail ? *memberDetail
                     : ctx.ui.AskYesNo(QStringLiteral("Should Member detail be included in the export?"),
                                       QStringLiteral("Member detail"), MsgButton::No);
    const QString path = ChooseSettingFile(
        ctx, FilteredEntriesExportDialog(FilteredEntriesFileName(ctx.state.entryFilter, withMembers)),
        &Settings::LastFilteredEntryExportDir);
    // An empty path stops without a message.
    if (path.isEmpty())
        return FilteredExportOutcome::Stopped;
    BusyState busy(ctx.ui);
    QString error;
    bool written = false;
    try {
        // Member columns need both a yes and a defined member table; otherwise nullptr gives entry
        // columns only.
        written = WriteTextLines(path,
                                 FilteredEntriesLines(entries, withMembers && ctx.db.members.IsDefined()
                                                                   ? &ctx.db.members
                                                                   : nullptr),
                                 &error);
    } catch (const TableError& e) {
        // A TableError leaves written false, so it takes the same error path as a failed write.
        error = e.Message();
    }
    // The busy state ends before any message box is shown.
    busy.End();
    if (!written) {
        ctx.LogError(QStringLiteral("btnExportVisibleClick - Error while exporting entries: ") + error);
        ctx.ui.ShowError(QStringLiteral("Error while exporting entries: ") + error);
        return FilteredExportOutcome::Failed;
    }
    ctx.ui.ShowMessage(QStringLiteral("Visible Entries Export complete."));
    return FilteredExportOutcome::Done;
}
