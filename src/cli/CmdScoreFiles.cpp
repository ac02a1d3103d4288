// export-scores / import-scores: the competition-data file and the scoring laptop's points sheet.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "interchange/ScoreExport.h"
#include "interchange/ScoreImport.h"

#include <QDate>

#include <optional>

namespace {

// The parsed month and file name handed back to the export or import runner.
struct ScoreFileArgs {
    QDate month;
    QString file;
};

// "--month YYYY-MM FILE", in either order; the tables are open once this says yes.
std::optional<ScoreFileArgs> OpenScoreFile(AppContext& ctx, const QString& command,
                                           const QStringList& arguments, int& exitCode) {
    CliArgs args(command, arguments);
    const std::optional<QDate> month = args.Month();
    const QStringList file = args.Positional(1);
    // A missing --month or FILE returns the usage exit code through exitCode, and nothing is
    // opened.
    if (!args.Ok() || !month) {
        exitCode = args.Usage();
        return std::nullopt;
    }
    // exitCode is written only on failure, which is why both callers preset it to CliOk.
    if (!OpenCliTables(ctx, command)) {
        exitCode = CliFailed;
        return std::nullopt;
    }
    // The file name is queued on the UI before the caller's ExportScores or ImportScores runs.
    QueueCliChoice(ctx.ui, file.first());
    return ScoreFileArgs{*month, file.first()};
}

int RunExportScores(AppContext& ctx, const QStringList& arguments) {
    int exitCode = CliOk;
    const std::optional<ScoreFileArgs> a =
        OpenScoreFile(ctx, QStringLiteral("export-scores"), arguments, exitCode);
    if (!a)
        return exitCode;
    // The month is passed on as its year and month numbers; only Done maps to CliOk.
    return ExportScores(ctx, a->month.year(), a->month.month()) == ScoreFileOutcome::Done ? CliOk : CliFailed;
}

int RunImportScores(AppContext& ctx, const QStringList& arguments) {
    int exitCode = CliOk;
    const std::optional<ScoreFileArgs> a =
        OpenScoreFile(ctx, QStringLiteral("import-scores"), arguments, exitCode);
    if (!a)
        return exitCode;
    const ScoreImportResult r = ImportScores(ctx, a->month.year(), a->month.month());
    // Lines that could not be applied are a reported failure, though the rest was imported.
    return r.outcome == ScoreFileOutcome::Done && r.errorLines.isEmpty() ? CliOk : CliFailed;
}

const CliRegistrar exportReg{{QStringLiteral("export-scores"),
                              QStringLiteral("export-scores --month YYYY-MM FILE"), &RunExportScores}};
const CliRegistrar importReg{{QStringLiteral("import-scores"),
                              QStringLiteral("import-scores --month YYYY-MM FILE"), &RunImportScores}};
} // namespace
