#pragma once

#include <QString>

class AppContext;

enum class TableId { Members, Entries, Subjects, Categories, Cameras, Salons, SalonMembers };

inline constexpr TableId kAllTables[] = {TableId::Members,    TableId::Entries, TableId::Subjects,
                                         TableId::Categories, TableId::Cameras, TableId::Salons,
                                         TableId::SalonMembers};

// "Members", "Entries", ... "SalonMembers": the table's name in messages and inside its file.
QString TableName(TableId id);

// "db_members.cds", "db_entries.cds", ... "db_salonmems.cds".
QString TableFileName(TableId id);

// The work folder + the file name.
QString DefaultTablePath(const AppContext& ctx, TableId id);

// The file the table lives in: its path setting ("DBMembersPath" ... "DBSalonMembersPath"); the
// salon-members file always lives in the salons file's folder.
QString TablePath(const AppContext& ctx, TableId id);
