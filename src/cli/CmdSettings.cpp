#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "core/SettingsFile.h"
#include "core/SettingsImport.h"

namespace {
int RunSettings(AppContext& ctx, const QStringList& args) {
    if (!args.isEmpty())
        return CliUsage;
    for (const QString& line : SettingsInEffect(ctx))
        CliPrint(line);
    return CliOk;
}

int RunSettingsImport(AppContext& ctx, const QStringList& args) {
    if (args.size() != 1)
        return CliUsage;
    if (auto* cli = dynamic_cast<CliUi*>(&ctx.ui))
        cli->QueueChoice(args.first());
    return ImportSettings(ctx) < 0 ? CliFailed : CliOk;
}

const CliRegistrar settingsReg{{QStringLiteral("settings"), QStringLiteral("settings"), &RunSettings}};
const CliRegistrar importReg{
    {QStringLiteral("settings-import"), QStringLiteral("settings-import FILE"), &RunSettingsImport}};
} // namespace
