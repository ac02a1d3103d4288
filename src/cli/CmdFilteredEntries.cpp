// export-filtered: the entries the list shows under the given filters, optionally with member detail.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "core/ListFilters.h"
#include "core/ListPickLists.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "interchange/FilteredEntriesExport.h"

namespace {

// The member picker's text for a member, as the entry list shows it.
QString MemberPickText(AppContext& ctx, qint64 id) {
    // The filter is cleared so Locate searches every member, not only those the current filter
    // shows. An unknown ID gives an empty string.
    Table& members = ctx.db.members;
    TableWalk walk(members);
    members.ClearFilter();
    if (!members.Locate({{FieldName::MemberID, id}}))
        return {};
    const QString last = members.AsString(FieldName::LastName);
    const QString first = members.AsString(FieldName::FirstName);
    // With both names the result is "Last, First". With one name empty the other stands alone, so
    // last "Ng" and an empty first name gives "Ng". With both empty the result is empty, which the
    // caller reports as no such member.
    if (!last.isEmpty() && !first.isEmpty())
        return last + QStringLiteral(", ") + first;
    return last.isEmpty() ? first : last;
}

int RunExportFiltered(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("export-filtered"), arguments);
    const bool withMembers = args.Flag(QStringLiteral("--with-members"));
    const std::optional<QDate> month = args.Month();
    const std::optional<QString> judge = args.Option(QStringLiteral("--judge"));
    const std::optional<QString> member = args.Option(QStringLiteral("--member"));
    const QStringList file = args.Positional(1);
    bool idOk = true;
    // Without --member the ID stays 0 and is never used. A --member value that is not a number
    // clears idOk and turns into a usage failure.
    const qint64 memberId = member ? member->toLongLong(&idOk) : 0;
    if (!idOk)
        args.Fail(QStringLiteral("--member takes a MemberID."));
    if (!args.Ok())
        return args.Usage();
    CliTablesOptions options;
    options.month = month.value_or(QDate());
    if (!OpenCliTables(ctx, QStringLiteral("export-filtered"), options))
        return CliFailed;

    EntryFilterState& f = ctx.state.entryFilter;
    // The month filter is on only when --month was given. The date range is always off for this
    // command.
    f.applyFilter = month.has_value();
    f.dateRange = false;
    if (member) {
        // The filter holds the member picker's text, not the ID, so the ID is turned into that
        // text first.
        f.member = MemberPickText(ctx, memberId);
        if (f.member.isEmpty()) {
            CliPrint(QStringLiteral("No member with MemberID ") + *member + QLatin1Char('.'));
            return CliFailed;
        }
    }
    // The filter is applied once with the member set and again after the judge is set. If the
    // second pass leaves the judge at kPickAll, no listed entry carries that judge's name, and the
    // command fails instead of exporting.
    ApplyEntryDateFilter(ctx);
    if (judge) {
        f.judge = *judge;
        ApplyEntryDateFilter(ctx);
        if (f.judge == kPickAll) {
            CliPrint(QStringLiteral("No entry in the list is judged by ") + *judge + QLatin1Char('.'));
            return CliFailed;
        }
    }
    // A FILE of "-" writes nothing. It only prints the file name the export would suggest for
    // these filters, with ".csv" added.
    if (file.first() == QLatin1String("-")) {
        CliPrint(FilteredEntriesFileName(f, withMembers) + QStringLiteral(".csv"));
        return CliOk;
    }
    // The path is queued as the answer to the export's file choice, so it must be queued before
    // ExportFilteredEntries runs.
    QueueCliChoice(ctx.ui, file.first());
    return ExportFilteredEntries(ctx, withMembers) == FilteredExportOutcome::Done ? CliOk : CliFailed;
}

const CliRegistrar reg{
    {QStringLiteral("export-filtered"),
     QStringLiteral("export-filtered FILE [--with-members] [--month YYYY-MM] [--judge NAME] "
                    "[--member ID]"),
     &RunExportFiltered}};
} // namespace
