/*
 * Sets a table's order and moves to its first row; if either throws, it puts back the previous
 * index order and reports which step failed.
 */
#include "core/SortDS.h"

#include "core/AppContext.h"

#include <exception>

bool SortDS(AppContext& ctx, Table& table, const QString& fieldList, SortDirection direction) {
    // The step is 2 while the order is being set and 3 while moving to the first row, so the
    // message shows which call threw.
    int step = 1;
    const QString previous = table.IndexName();
    QString message;
    try {
        step = 2;
        table.SetOrder(fieldList, direction);
        step = 3;
        table.First();
        return true;
    } catch (const TableError& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    }
    // The previous order is tried after any failure. A TableError from this attempt is swallowed
    // so that the original error is still shown and logged.
    try {
        table.SetOrder(previous);
    } catch (const TableError&) {
        // The old order was valid a moment ago; nothing better to fall back on.
    }
    const QString text = QStringLiteral("Internal error while sorting DB (Step ") + QString::number(step) +
                         QStringLiteral("): ") + message;
    ctx.ui.ShowError(text);
    ctx.LogError(QStringLiteral("SortDS - ") + text);
    return false;
}
