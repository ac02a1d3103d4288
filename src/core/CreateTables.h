#pragma once

#include "core/TablePaths.h"

class AppContext;

// Each defines its table's fields and leaves it empty (and bound to no file, so that its next save writes
// the whole table). On failure: the message "Unable to create "Members" dataset.", a log line, and the
// table is left without fields; the result is then false.
bool CreateMembersDS(AppContext& ctx);
bool CreateEntriesDS(AppContext& ctx);
bool CreateSubjectDS(AppContext& ctx);
bool CreateCategoriesDS(AppContext& ctx);
bool CreateCameraDS(AppContext& ctx);
bool CreateSalonDS(AppContext& ctx);
bool CreateSalonMembersDS(AppContext& ctx);

// The one of the above for a table.
bool CreateTableDS(AppContext& ctx, TableId id);
