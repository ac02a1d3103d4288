// init: load or create the seven tables as start-up does; tables: list them without creating anything.
// Both print one line per table: name, file path and row count, separated by tabs.
#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "core/StartupLoading.h"
#include "db/LoadDataSets.h"
#include "intake/IntakeMoveJournal.h"

#include <QFileInfo>

namespace {
void PrintTable(const QString& name, const QString& path, const QString& rows) {
    CliPrint(name + QLatin1Char('\t') + path + QLatin1Char('\t') + rows);
}

int Usage(const QString& command) {
    CliPrint(QStringLiteral("usage: arvelle-cli [--workdir DIR] ") + command);
    return CliUsage;
}

int RunInit(AppContext& ctx, const QStringList& args) {
    if (!args.isEmpty())
        return Usage(QStringLiteral("init"));
    LoadDataSetsOptions options;
    options.resetTablePaths = [&ctx] { ResetTablePathsToDefaults(ctx); };
    if (LoadDataSets(ctx, options) == LoadDataSetsResult::Quit)
        return CliFailed;
    for (const QString& line : CompleteInterruptedIntake(ctx))
        CliPrint(line);
    try {
        SaveMainTables(ctx);
    } catch (const TableError& e) {
        CliPrint(e.Message());
        ctx.LogError(QStringLiteral("init - ") + e.Message());
        return CliFailed;
    }
    for (TableId id : kAllTables)
        PrintTable(TableName(id), TablePath(ctx, id), QString::number(ctx.db.Get(id).TotalCount()));
    return CliOk;
}

int RunTables(AppContext& ctx, const QStringList& args) {
    if (!args.isEmpty())
        return Usage(QStringLiteral("tables"));
    for (TableId id : kAllTables) {
        const QString path = TablePath(ctx, id);
        if (!QFileInfo::exists(path)) {
            PrintTable(TableName(id), path, QStringLiteral("missing"));
            continue;
        }
        Table table(TableName(id));
        try {
            table.Load(path);
            PrintTable(TableName(id), path, QString::number(table.TotalCount()));
        } catch (const TableError& e) {
            PrintTable(TableName(id), path, QStringLiteral("unreadable: ") + e.Message());
        }
    }
    return CliOk;
}

const CliRegistrar initReg{{QStringLiteral("init"), QStringLiteral("init"), &RunInit}};
const CliRegistrar tablesReg{{QStringLiteral("tables"), QStringLiteral("tables"), &RunTables}};
} // namespace
