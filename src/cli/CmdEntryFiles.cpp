// check-entries: the start-up check that every entry's image file exists. relocate MOVED-FILE: the
// "Update Base Directory of Entries" relocation, from one entry file at its new place.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "core/EntryFileCheck.h"
#include "core/EntryRelocation.h"
#include "core/ListFilters.h"

namespace {
// Takes no positional arguments. The tables open with their own entry check turned off, because
// this command runs CheckEntryFiles itself right after. For example, 48 found and 2 missing prints
// "48 of 50 entries found." and then the missing list, and the command fails. It returns CliOk
// only when nothing is missing.
int RunCheckEntries(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("check-entries"), arguments);
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("check-entries"), {.checkEntries = false}))
        return CliFailed;
    const EntryFileCheckResult check = CheckEntryFiles(ctx);
    CliPrint(QStringLiteral("%1 of %2 entries found.").arg(check.found).arg(check.found + check.missing));
    if (check.missing == 0)
        return CliOk;
    CliPrint(MissingEntriesText(check));
    return CliFailed;
}

int RunRelocate(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("relocate"), arguments);
    const QStringList file = args.Positional(1);
    if (!args.Ok())
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("relocate"), {.checkEntries = false}))
        return CliFailed;
    // The moved file's path is queued as the answer to the file choice the relocation asks for, so
    // it has to be queued before btnUpdateBaseDirClick runs.
    QueueCliChoice(ctx.ui, file.first());
    const RelocationResult r = btnUpdateBaseDirClick(ctx);
    // The date filter is applied again whatever the relocation's outcome. Only
    // RelocationOutcome::Done gives CliOk.
    ApplyEntryDateFilter(ctx);
    return r.outcome == RelocationOutcome::Done ? CliOk : CliFailed;
}

const CliRegistrar checkReg{
    {QStringLiteral("check-entries"), QStringLiteral("check-entries"), &RunCheckEntries}};
const CliRegistrar relocateReg{
    {QStringLiteral("relocate"), QStringLiteral("relocate MOVED-FILE"), &RunRelocate}};
} // namespace
