/*
 * Saves the entries table to the path TablePath gives for TableId::Entries, turning a TableError
 * into a logged, shown failure and a false result.
 */
#include "scoring/SaveEntriesTable.h"

#include "core/AppContext.h"
#include "core/TablePaths.h"

bool SaveEntriesTable(AppContext& ctx, const QString& operation) {
    try {
        ctx.db.entries.Save(TablePath(ctx, TableId::Entries));
        return true;
    } catch (const TableError& e) {
        ctx.LogError(operation + QStringLiteral(" - Error: ") + e.Message());
        ctx.ui.ShowError(QStringLiteral("Error: ") + e.Message());
        return false;
    }
}
