/*
 * Maps each TableId to its name in messages and to the file name that default table paths are
 * built from. Every enumerator has a case, and a value outside the enum gives an empty string.
 */
#include "db/TableId.h"

QString TableName(TableId id) {
    switch (id) {
    case TableId::Members:
        return QStringLiteral("Members");
    case TableId::Entries:
        return QStringLiteral("Entries");
    case TableId::Subjects:
        return QStringLiteral("Subjects");
    case TableId::Categories:
        return QStringLiteral("Categories");
    case TableId::Cameras:
        return QStringLiteral("Cameras");
    case TableId::Salons:
        return QStringLiteral("Salons");
    case TableId::SalonMembers:
        return QStringLiteral("SalonMembers");
    }
    return {};
}

// The salon members' file name is shortened to "db_salonmems.cds", so it does not follow the table
// name.
QString TableFileName(TableId id) {
    switch (id) {
    case TableId::Members:
        return QStringLiteral("db_members.cds");
    case TableId::Entries:
        return QStringLiteral("db_entries.cds");
    case TableId::Subjects:
        return QStringLiteral("db_subjects.cds");
    case TableId::Categories:
        return QStringLiteral("db_categories.cds");
    case TableId::Cameras:
        return QStringLiteral("db_cameras.cds");
    case TableId::Salons:
        return QStringLiteral("db_salons.cds");
    case TableId::SalonMembers:
        return QStringLiteral("db_salonmems.cds");
    }
    return {};
}
