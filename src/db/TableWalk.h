#pragma once

#include "db/Table.h"

// Keeps a table's filter, order and current row while code walks or searches it, and keeps bound grids
// from following; everything is put back when the walk goes out of scope (an unposted row is cancelled).
//
//   { TableWalk walk(ctx.db.entries); entries.ClearFilter(); for (entries.First(); ...) ... }
class TableWalk {
public:
    explicit TableWalk(Table& table);
    ~TableWalk();
    TableWalk(const TableWalk&) = delete;
    TableWalk& operator=(const TableWalk&) = delete;

private:
    Table& table_;
    Predicate filter_;
    QString indexName_;
    int row_;
};
