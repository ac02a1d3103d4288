#include "intake/EntryFormatSources.h"

#include "core/AppContext.h"

EntryFilenameFormat FormatFromSettings(const AppContext& ctx) {
    const Settings& s = ctx.settings;
    EntryFilenameFormat f;
    f.formatString = s.EntryFormatString;
    // The separator loaded at start-up stays in force until the next start.
    f.fieldSep = s.entryFieldSepInForce.isEmpty() ? s.EntryFieldSep : s.entryFieldSepInForce;
    f.allowSpaces = s.EntryAllowSpaces;
    f.allowedCase = EntryNameCaseFromInt(s.AllowedEntryNameCase);
    f.maxMemberEntries = s.MaxMemberEntries;
    return f;
}

// TODO(lead): build from ctx.db's categories table in its current order (CatName, EntryInd, MemCompMax)
// once the table engine is in.
QList<CategoryInfo> CategoriesFromDb(const AppContext&) {
    return {};
}
