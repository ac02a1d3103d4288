// arvelle-cli [--workdir DIR] [--yes] COMMAND [ARGS]
#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "core/DatabaseBackup.h"
#include "core/HeapTuning.h"
#include "core/SettingsFile.h"
#include "core/SystemInfo.h"
#include "core/WorkFolder.h"
#include "core/WorkFolderAccess.h"
#include "core/WorkFolderLock.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {
// Prints the global usage, then each registered command's usage line in the order AllCliCommands
// gives.
void PrintUsage() {
    CliPrint(QStringLiteral("usage: arvelle-cli [--workdir DIR] [--yes] COMMAND [ARGS]"));
    CliPrint(QStringLiteral("       arvelle-cli --help | --version"));
    CliPrint(QString());
    CliPrint(QStringLiteral("The headless front end of Arvelle, the photographic club competition program."));
    CliPrint(QStringLiteral(
        "  --workdir DIR  work folder (default: $ARVELLE_WORKDIR, else the club folder opened at "
        "the first start, else Documents/Arvelle/)"));
    CliPrint(
        QStringLiteral("  --yes          answer every question with Yes (else with its default button)"));
    CliPrint(QStringLiteral("Exit codes: 0 success, 1 failure or refusal, 2 wrong usage."));
    CliPrint(QString());
    CliPrint(QStringLiteral("commands:"));
    for (const CliCommand* c : AllCliCommands())
        CliPrint(QStringLiteral("  ") + c->usage);
}
} // namespace

int main(int argc, char* argv[]) {
    KeepPictureBuffersInProcess();
    // Fonts and images need a GUI application object; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    const QString workdir = TakeWorkdirOption(args);
    // --yes is removed wherever it stands, even after the command name, so what remains begins
    // with the command.
    const bool yes = args.removeAll(QStringLiteral("--yes")) > 0;
    // --version counts only as the sole remaining word; anywhere else it would reach the command
    // lookup.
    if (args.size() == 1 &&
        (args.first() == QLatin1String("--version") || args.first() == QLatin1String("-V"))) {
        CliPrint(QStringLiteral("arvelle-cli ") + AppVer());
        return CliOk;
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h") ||
        args.first() == QLatin1String("help")) {
        PrintUsage();
        // No words at all is wrong usage (exit 2), while an explicit request for help exits 0.
        return args.isEmpty() ? CliUsage : CliOk;
    }
    const CliCommand* command = FindCliCommand(args.first());
    if (!command) {
        CliPrint(QStringLiteral("Unknown command: ") + args.first());
        PrintUsage();
        return CliUsage;
    }
    // The Ui is built before the context, which holds it by reference for the whole run.
    CliUi ui(yes);
    AppContext ctx(ResolveWorkFolder(workdir), ui);
    // The lock object exists for every command, but only commands that use the work folder try to
    // open it; a refusal ends the run with failure.
    WorkFolderLock lock(ctx.workFolder);
    if (command->usesWorkFolder &&
        OpenWorkFolder(ctx, lock, kWorkFolderWaitMs, false) == WorkFolderAccess::Refused)
        return CliFailed;
    // Settings are loaded for every command, including those that skip the work folder.
    LoadSettings(ctx);
    LogMisplacedSettingKeys(ctx);
    // A restore killed half-way is finished or undone before any command reads a table (only under the
    // lock: without it the restore may be another program's, still running).
    if (command->usesWorkFolder)
        FinishInterruptedRestore(ctx);
    // The command sees its arguments without its own name.
    return command->run(ctx, args.mid(1));
}
