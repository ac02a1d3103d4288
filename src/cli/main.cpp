// arvelle-cli [--workdir DIR] [--yes] COMMAND [ARGS]
#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "core/SettingsFile.h"
#include "core/WorkFolder.h"
#include "core/WorkFolderAccess.h"
#include "core/WorkFolderLock.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {
void PrintUsage() {
    CliPrint(QStringLiteral("usage: arvelle-cli [--workdir DIR] [--yes] COMMAND [ARGS]"));
    CliPrint(QStringLiteral("commands:"));
    for (const CliCommand* c : AllCliCommands())
        CliPrint(QStringLiteral("  ") + c->usage);
}
} // namespace

int main(int argc, char* argv[]) {
    // Fonts and images need a GUI application object; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    const QString workdir = TakeWorkdirOption(args);
    const bool yes = args.removeAll(QStringLiteral("--yes")) > 0;
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("help")) {
        PrintUsage();
        return args.isEmpty() ? CliUsage : CliOk;
    }
    const CliCommand* command = FindCliCommand(args.first());
    if (!command) {
        CliPrint(QStringLiteral("Unknown command: ") + args.first());
        PrintUsage();
        return CliUsage;
    }
    CliUi ui(yes);
    AppContext ctx(ResolveWorkFolder(workdir), ui);
    WorkFolderLock lock(ctx.workFolder);
    if (command->usesWorkFolder &&
        OpenWorkFolder(ctx, lock, kWorkFolderWaitMs, false) == WorkFolderAccess::Refused)
        return CliFailed;
    LoadSettings(ctx);
    return command->run(ctx, args.mid(1));
}
