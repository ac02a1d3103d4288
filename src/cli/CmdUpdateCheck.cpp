// update-check [--url URL]: the version check on request ("Check for Updates"), its message printed.
// --url names the version list, which then also serves as the connectivity test.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "core/UpdateCheck.h"

#include <QEventLoop>
#include <QTimer>

namespace {
int RunUpdateCheck(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("update-check"), arguments);
    const std::optional<QString> url = args.Option(QStringLiteral("--url"));
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    if (url) {
        ctx.settings.UpdateVersionListURL = *url;
        ctx.settings.UpdateOnlineURL = *url;
    }
    UpdateChecker checker(ctx);
    checker.openPage = [](const QUrl& page) {
        CliPrint(QStringLiteral("Product webpage: ") + page.toString());
    };
    QEventLoop loop;
    UpdateOutcome outcome = UpdateOutcome::Failed;
    checker.checked = [&](UpdateOutcome o) {
        outcome = o;
        loop.quit();
    };
    checker.CheckOnRequest();
    if (checker.UpdateTimer()->isActive())
        loop.exec();
    return outcome == UpdateOutcome::Failed ? CliFailed : CliOk;
}

const CliRegistrar updateReg{
    {QStringLiteral("update-check"), QStringLiteral("update-check [--url URL]"), &RunUpdateCheck, false}};
} // namespace
