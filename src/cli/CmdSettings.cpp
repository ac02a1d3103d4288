/*
 * Provides two commands. settings prints each line SettingsInEffect returns for the context.
 * settings-import takes one file, queues it as the Ui's answer to the choice ImportSettings asks
 * for, and fails when the import returns a negative value.
 */
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "core/SettingsFile.h"
#include "core/SettingsImport.h"

namespace {
int RunSettings(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("settings"), arguments);
    // Zero positional words are asked for here, and Ok() then decides between listing and printing
    // the usage.
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    for (const QString& line : SettingsInEffect(ctx))
        CliPrint(line);
    return CliOk;
}

int RunSettingsImport(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("settings-import"), arguments);
    const QStringList file = args.Positional(1);
    if (!args.Ok())
        return args.Usage();
    QueueCliChoice(ctx.ui, file.first());
    return ImportSettings(ctx) < 0 ? CliFailed : CliOk;
}

const CliRegistrar settingsReg{{QStringLiteral("settings"), QStringLiteral("settings"), &RunSettings}};
const CliRegistrar importReg{
    {QStringLiteral("settings-import"), QStringLiteral("settings-import FILE"), &RunSettingsImport}};
} // namespace
