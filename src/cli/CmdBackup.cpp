#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "core/DatabaseBackup.h"

namespace {
int RunBackup(AppContext& ctx, const QStringList& args) {
    if (!args.isEmpty())
        return CliUsage;
    const BackupResult r = BackupDatabases(ctx, true);
    if (!r.ok)
        return CliFailed;
    CliPrint(r.folder.isEmpty() ? QStringLiteral("No database files to back up.") : r.folder);
    return CliOk;
}

int RunRestore(AppContext& ctx, const QStringList& args) {
    if (args.size() != 1)
        return CliUsage;
    static_cast<CliUi&>(ctx.ui).QueueChoice(args.first());
    return RestoreDatabases(ctx) == RestoreOutcome::Restored ? CliOk : CliFailed;
}

const CliRegistrar backupReg{{QStringLiteral("backup"), QStringLiteral("backup"), &RunBackup}};
const CliRegistrar restoreReg{
    {QStringLiteral("restore"), QStringLiteral("--yes restore FOLDER"), &RunRestore}};
} // namespace
