#pragma once

#include <QString>

enum class TableId { Members, Entries, Subjects, Categories, Cameras, Salons, SalonMembers };

inline constexpr TableId kAllTables[] = {TableId::Members,     TableId::Entries, TableId::Subjects,
                                         TableId::Categories,  TableId::Cameras, TableId::Salons,
                                         TableId::SalonMembers};

// "Members", "Entries", ... "SalonMembers": the table's name in messages and inside its file.
QString TableName(TableId id);

// "db_members.cds", "db_entries.cds", ... "db_salonmems.cds".
QString TableFileName(TableId id);
