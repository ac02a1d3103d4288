/*
 * Registers "backup" and "restore" as commands that wrap the database backup and restore
 * operations. Restore gets its folder from the argument, queued as the next folder choice that the
 * operation asks for.
 */
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "core/DatabaseBackup.h"

namespace {
int RunBackup(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("backup"), arguments);
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    const BackupResult r = BackupDatabases(ctx, true);
    if (!r.ok)
        return CliFailed;
    // A successful result with an empty folder means there were no database files to copy.
    CliPrint(r.folder.isEmpty() ? QStringLiteral("No database files to back up.") : r.folder);
    return CliOk;
}

int RunRestore(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("restore"), arguments);
    const QStringList folder = args.Positional(1);
    if (!args.Ok())
        return args.Usage();
    // The folder is queued before the call so that the operation's folder choice receives FOLDER
    // and not a cancel.
    QueueCliChoice(ctx.ui, folder.first());
    return RestoreDatabases(ctx) == RestoreOutcome::Restored ? CliOk : CliFailed;
}

const CliRegistrar backupReg{{QStringLiteral("backup"), QStringLiteral("backup"), &RunBackup}};
const CliRegistrar restoreReg{
    {QStringLiteral("restore"), QStringLiteral("--yes restore FOLDER"), &RunRestore}};
} // namespace
