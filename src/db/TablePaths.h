#pragma once

#include <QString>

class AppContext;

enum class TableId { Members, Entries, Subjects, Categories, Cameras, Salons, SalonMembers };

inline constexpr TableId kAllTables[] = {TableId::Members,     TableId::Entries, TableId::Subjects,
                                         TableId::Categories,  TableId::Cameras, TableId::Salons,
                                         TableId::SalonMembers};

// "Members", "Entries", ... "SalonMembers": the table's name in messages and inside its file.
QString TableName(TableId id);

// "db_members.cds", "db_entries.cds", ... "db_salonmems.cds".
QString TableFileName(TableId id);

// The work folder + the file name.
QString DefaultTablePath(const AppContext& ctx, TableId id);

// The file the table lives in. Once the tables are loaded, the path they were loaded from
// (Database::PathInForce), so that a path changed in the settings only takes effect at the next start;
// before that, its path setting ("DBMembersPath" ... "DBSalonMembersPath") read by SettingTablePath.
QString TablePath(const AppContext& ctx, TableId id);

// The path the settings name for the table: relative paths are read against the work folder; the
// salon-members file always lives in the salons file's folder; an empty setting means the default file.
QString SettingTablePath(const AppContext& ctx, TableId id);

// Fixes the seven paths in force from the settings (start-up, and again after the paths were reset).
void FixTablePaths(AppContext& ctx);

// A table path setting as the program uses it: a path relative to the work folder is made absolute
// against it; an absolute path, or one written on another system ("C:\...", "\\server\..."), is kept.
QString ResolveTablePath(const QString& workFolder, const QString& setting);

// A table path as the settings file stores it: relative to the work folder when it lies inside it, so
// that a copy of the work folder uses its own tables; any other path as it is.
QString TablePathSettingText(const QString& workFolder, const QString& path);

// A path written on Windows (a drive letter or a "\\server" share) read on a system without drives.
bool IsForeignAbsolutePath(const QString& path);
