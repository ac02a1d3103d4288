#include "db/TableWalk.h"

TableWalk::TableWalk(Table& table)
    : table_(table), filter_(table.Filter()), indexName_(table.IndexName()),
      row_(table.CurrentPhysicalRow()) {
    table_.DisableControls();
}

TableWalk::~TableWalk() {
    try {
        table_.Cancel();
        table_.SetView(filter_, indexName_);
        if (row_ >= 0)
            table_.SetCurrentRow(row_);
    } catch (const TableError&) {
        // The fields changed under the walk (a reload); the view stays as the walk left it.
    }
    table_.EnableControls();
}
