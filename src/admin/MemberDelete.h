#pragma once

#include "admin/MemberListHooks.h"

class AppContext;

// "Delete" on the current member: asks (warning when entries hang on it), then deletes its cameras, its
// salon results and its entries together with their image files, then the member. Image files that
// could not be deleted are listed in the report box; their entry rows go all the same. True when the
// member was deleted.
bool DeleteMember(AppContext& ctx, const MemberListHooks& hooks = {});

// Deletes an entry's image file. A file without write permission stands for a read-only file and is
// kept. True when the file is gone (or was never there).
bool RemoveEntryImageFile(const QString& path);
