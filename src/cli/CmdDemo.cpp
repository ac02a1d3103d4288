// demo [--month YYYY-MM] FOLDER: the demo month ("Rehearse with a demo month") made in FOLDER.
#include "admin/DemoMonth.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "core/FirstStart.h"
#include "core/SettingsFile.h"
#include "core/WorkFolder.h"

#include <QDir>

namespace {
int RunDemo(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("demo"), arguments);
    const std::optional<QString> monthText = args.Option(QStringLiteral("--month"));
    const QStringList folder = args.Positional(1);
    QDate month;
    // --month is optional and parsed only when the other arguments are fine. A value that is not
    // YYYY-MM is refused.
    if (args.Ok() && monthText) {
        month = ParseCliMonth(*monthText);
        if (!month.isValid())
            args.Fail(QStringLiteral("--month takes YYYY-MM"));
    }
    // A folder name that is blank after trimming is a usage error.
    if (!args.Ok() || folder.first().trimmed().isEmpty())
        return args.Usage();
    // Builds a separate context rooted at the folder's absolute path with a trailing slash. It
    // shares only the ui, plus the clock copied below.
    AppContext demo(WithTrailingSlash(QDir(folder.first()).absolutePath()), ctx.ui);
    demo.clock = ctx.clock;
    // Settings are loaded from the demo folder before the default month is worked out from them.
    LoadSettings(demo);
    // Without --month, the month shown on the entries page is used.
    if (!month.isValid())
        month = EntriesPageMonth(demo);
    const DemoMonthResult made = MakeDemoMonth(demo, month);
    // A failed demo prints nothing here and ends the run as failed.
    if (!made.made)
        return CliFailed;
    CliPrint(QStringLiteral("Demo month: ") + month.toString(QStringLiteral("yyyy-MM")));
    CliPrint(QStringLiteral("Work folder: ") + demo.workFolder);
    CliPrint(QStringLiteral("Entries: ") + QString::number(made.pictures) + QStringLiteral(" in ") +
             made.picturesFolder);
    return CliOk;
}
// The demo gets a folder of its own, never the work folder's tables.
const CliRegistrar reg{
    {QStringLiteral("demo"), QStringLiteral("demo [--month YYYY-MM] FOLDER"), &RunDemo, false}};
} // namespace
