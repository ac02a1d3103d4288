// init: load or create the seven tables as start-up does; tables: list them without creating anything.
// Both print one line per table: name, file path and row count, separated by tabs.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "core/AppContext.h"
#include "db/Database.h"
#include "db/TableError.h"

#include <QFileInfo>

namespace {
// Prints one tab-separated line per table; rows is a count or a status text such as "missing", so
// callers pass it already formatted.
void PrintTable(const QString& name, const QString& path, const QString& rows) {
    CliPrint(name + QLatin1Char('\t') + path + QLatin1Char('\t') + rows);
}

int RunInit(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("init"), arguments);
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    // Opens the tables as start-up does: it checks entries, resets table paths and settles intake,
    // so unlike tables this may create files.
    if (!OpenCliTables(ctx, QStringLiteral("init"),
                       {.checkEntries = true, .resetTablePaths = true, .settleIntake = true}))
        return CliFailed;
    for (TableId id : kAllTables)
        PrintTable(TableName(id), TablePath(ctx, id), QString::number(ctx.db.Get(id).TotalCount()));
    return CliOk;
}

int RunTables(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("tables"), arguments);
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    for (TableId id : kAllTables) {
        const QString path = TablePath(ctx, id);
        // A file that does not exist is reported, not created, and the loop moves on to the next
        // table.
        if (!QFileInfo::exists(path)) {
            PrintTable(TableName(id), path, QStringLiteral("missing"));
            continue;
        }
        // A separate Table is loaded so ctx.db stays untouched. A TableError becomes that row's
        // status text, the other tables are still listed, and the command returns CliOk even then.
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
