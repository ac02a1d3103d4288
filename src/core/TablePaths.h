#pragma once

#include "db/TableId.h"

#include <QString>

class AppContext;

// The work folder + the file name.
QString DefaultTablePath(const AppContext& ctx, TableId id);

// The file the table lives in: its path setting ("DBMembersPath" ... "DBSalonMembersPath"); the
// salon-members file always lives in the salons file's folder.
QString TablePath(const AppContext& ctx, TableId id);
