// web-export: the website package of a month.
#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "core/LoadDataSets.h"
#include "webexport/WebExport.h"

#include <QDate>

namespace {

const QString kUsage = QStringLiteral("web-export --month YYYY-MM OUT.zip");

// Parses its own arguments: one --month and one word that does not start with "--". Anything else,
// a repeat included, clears both and stops, which leads to the usage.
int RunWebExport(AppContext& ctx, const QStringList& args) {
    QDate month;
    QString out;
    for (int i = 0; i < args.size(); ++i) {
        // YYYY-MM gets "-01" appended and is parsed as a day, so a malformed month stays invalid
        // and prints the usage.
        if (args[i] == QLatin1String("--month") && i + 1 < args.size() && !month.isValid())
            month = QDate::fromString(args[++i] + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        else if (out.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            out = args[i];
        else
            month = QDate(), out.clear(), i = int(args.size());
    }
    if (!month.isValid() || out.isEmpty()) {
        CliPrint(QStringLiteral("usage: arvelle-cli ") + kUsage);
        return CliUsage;
    }
    if (LoadDataSets(ctx) == LoadDataSetsResult::Quit)
        return CliFailed;
    // As at start-up: the watermark box holds the picture the settings name.
    QString error;
    // A watermark that fails to load is only logged, and the export goes on.
    if (!LoadWatermark(ctx.settings.WatermarkFilename, ctx.state.watermark, &error))
        ctx.LogError(QStringLiteral("LoadWatermark - Error: ") + error);
    // The output path is queued as the answer to the file choice WebExport asks for; under another
    // Ui nothing is queued.
    if (auto* cli = dynamic_cast<CliUi*>(&ctx.ui))
        cli->QueueChoice(out);
    const WebExportResult r =
        WebExport(ctx, month.year(), month.month(), [](const QString& line) { CliPrint(line); });
    return r.outcome == WebExportOutcome::Done && r.errorLines.isEmpty() ? CliOk : CliFailed;
}

const CliRegistrar reg{{QStringLiteral("web-export"), kUsage, &RunWebExport}};

} // namespace
