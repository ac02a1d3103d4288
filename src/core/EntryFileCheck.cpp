#include "core/EntryFileCheck.h"

#include "core/AppContext.h"

EntryFileCheckResult CheckEntryFiles(AppContext& ctx) {
    // Until the file check is in place every entry counts as found, so start-up asks nothing.
    EntryFileCheckResult result;
    result.found = ctx.db.entries.TotalCount();
    return result;
}
