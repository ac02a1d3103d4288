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

    // Every table refuses saves (a second program on a work folder another one holds).
    void SetReadOnly(bool on);
    bool ReadOnly() const { return members.ReadOnly(); }

    Table members;
    Table entries;
    Table subjects;
    Table categories;
    Table cameras;
    Table salons;
    Table salonMembers;

    // The file each table was loaded from at start-up (empty before): saves go there until the next
    // start, whatever the settings say meanwhile.
    const QString& PathInForce(TableId id) const { return pathsInForce_[int(id)]; }
    void SetPathInForce(TableId id, const QString& path) { pathsInForce_[int(id)] = path; }

private:
    QString pathsInForce_[7];
};
