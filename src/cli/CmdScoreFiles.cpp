// export-scores / import-scores: the competition-data file and the scoring laptop's points sheet.
#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "db/LoadDataSets.h"
#include "interchange/ScoreExport.h"
#include "interchange/ScoreImport.h"

#include <QDate>

namespace {

struct ScoreFileArgs {
    QDate month;
    QString file;
};

// "--month YYYY-MM FILE", in either order.
bool ParseScoreFileArgs(const QStringList& args, ScoreFileArgs& out) {
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--month")) {
            if (i + 1 >= args.size() || out.month.isValid())
                return false;
            out.month = QDate::fromString(args[++i] + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
            if (!out.month.isValid())
                return false;
        } else if (out.file.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
            out.file = args[i];
        } else {
            return false;
        }
    }
    return out.month.isValid() && !out.file.isEmpty();
}

// Loads the tables as start-up does; false when that was refused or failed (already reported).
bool LoadTables(AppContext& ctx) {
    if (LoadDataSets(ctx) == LoadDataSetsResult::Quit)
        return false;
    try {
        SaveMainTables(ctx);
    } catch (const TableError& e) {
        CliPrint(e.Message());
        ctx.LogError(QStringLiteral("LoadDataSets - ") + e.Message());
        return false;
    }
    return true;
}

int RunExportScores(AppContext& ctx, const QStringList& args) {
    ScoreFileArgs a;
    if (!ParseScoreFileArgs(args, a))
        return CliUsage;
    if (!LoadTables(ctx))
        return CliFailed;
    if (auto* cli = dynamic_cast<CliUi*>(&ctx.ui))
        cli->QueueChoice(a.file);
    return ExportScores(ctx, a.month.year(), a.month.month()) == ScoreFileOutcome::Done ? CliOk : CliFailed;
}

int RunImportScores(AppContext& ctx, const QStringList& args) {
    ScoreFileArgs a;
    if (!ParseScoreFileArgs(args, a))
        return CliUsage;
    if (!LoadTables(ctx))
        return CliFailed;
    if (auto* cli = dynamic_cast<CliUi*>(&ctx.ui))
        cli->QueueChoice(a.file);
    const ScoreImportResult r = ImportScores(ctx, a.month.year(), a.month.month());
    // Lines that could not be applied are a reported failure, though the rest was imported.
    return r.outcome == ScoreFileOutcome::Done && r.errorLines.isEmpty() ? CliOk : CliFailed;
}

const CliRegistrar exportReg{{QStringLiteral("export-scores"),
                              QStringLiteral("export-scores --month YYYY-MM FILE"), &RunExportScores}};
const CliRegistrar importReg{{QStringLiteral("import-scores"),
                              QStringLiteral("import-scores --month YYYY-MM FILE"), &RunImportScores}};
} // namespace
