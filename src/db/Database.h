#pragma once

#include "db/Table.h"
#include "db/TableId.h"

// The seven club tables, held in memory for the whole run. Created empty (no fields); the Create...DS
// operations define them and LoadDataSets loads or creates them at start-up.
class Database {
public:
    Database();

    Table& Get(TableId id);
    const Table& Get(TableId id) const;

    Table members;
    Table entries;
    Table subjects;
    Table categories;
    Table cameras;
    Table salons;
    Table salonMembers;
};
