// copy-entries, copy-winners: the entries tab's copy buttons.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "reports/CopyEntries.h"

#include <optional>

namespace {
// Any outcome other than Copied fails without printing here. After a copy, it prints the count,
// then the problems, then the renames. Any problem makes the run fail even though files were
// copied; for example, "3 copied" with one problem still fails.
int Result(const CopyEntriesResult& r) {
    if (r.outcome != CopyEntriesOutcome::Copied)
        return CliFailed;
    CliPrint(QStringLiteral("%1 copied").arg(r.copy.copied));
    for (const QString& line : r.copy.problems + r.copy.renamed)
        CliPrint(line);
    return r.copy.problems.isEmpty() ? CliOk : CliFailed;
}

int RunCopyEntries(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("copy-entries"), arguments);
    const std::optional<QDate> month = args.Month();
    // DIR is the one positional argument.
    const QStringList folder = args.Positional(1);
    if (!args.Ok() || !month)
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("copy-entries"), {.month = *month}))
        return CliFailed;
    // The folder is queued as the answer to the folder choice the copy asks for, so it must be
    // queued before the copy runs.
    QueueCliChoice(ctx.ui, folder[0]);
    return Result(CopyMonthEntries(ctx));
}

int RunCopyWinners(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("copy-winners"), arguments);
    const std::optional<QDate> month = args.Month();
    // copy-winners takes no positional arguments.
    args.Positional(0);
    if (!args.Ok() || !month)
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("copy-winners"), {.month = *month}))
        return CliFailed;
    return Result(CopyWinners(ctx));
}

const CliRegistrar regEntries{
    {QStringLiteral("copy-entries"), QStringLiteral("copy-entries --month YYYY-MM DIR"), &RunCopyEntries}};
const CliRegistrar regWinners{
    {QStringLiteral("copy-winners"), QStringLiteral("copy-winners --month YYYY-MM"), &RunCopyWinners}};
} // namespace
