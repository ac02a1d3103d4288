/*
 * Builds the seven tables, each named by TableName of its id, and maps a TableId to the member
 * holding it.
 */
#include "db/Database.h"

Database::Database()
    : members(TableName(TableId::Members)), entries(TableName(TableId::Entries)),
      subjects(TableName(TableId::Subjects)), categories(TableName(TableId::Categories)),
      cameras(TableName(TableId::Cameras)), salons(TableName(TableId::Salons)),
      salonMembers(TableName(TableId::SalonMembers)) {}

Table& Database::Get(TableId id) {
    // The cast only removes the const this call added, so the switch lives in one place.
    return const_cast<Table&>(static_cast<const Database*>(this)->Get(id));
}

const Table& Database::Get(TableId id) const {
    switch (id) {
    case TableId::Members:
        return members;
    case TableId::Entries:
        return entries;
    case TableId::Subjects:
        return subjects;
    case TableId::Categories:
        return categories;
    case TableId::Cameras:
        return cameras;
    case TableId::Salons:
        return salons;
    case TableId::SalonMembers:
        return salonMembers;
    }
    // Reached only for an id outside the listed enumerators; it falls back to members.
    return members;
}

void Database::SetReadOnly(bool on) {
    // ReadOnly() reads members alone, so setting all tables together keeps its answer true for
    // every table.
    for (TableId id : kAllTables)
        Get(id).SetReadOnly(on);
}
