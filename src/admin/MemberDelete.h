#pragma once

#include "admin/MemberListHooks.h"

class AppContext;

// "Delete" on the current member: asks (warning when entries hang on it), then deletes its cameras, its
// salon results and its entries, moving their image files to the trash (EntryFileTrash), then the
// member. The closing message names how many files moved where; image files that stayed are listed in
// the report box, and their entry rows go all the same. True when the member was deleted.
bool DeleteMember(AppContext& ctx, const MemberListHooks& hooks = {});
