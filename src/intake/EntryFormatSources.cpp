#include "intake/EntryFormatSources.h"

#include "core/AppContext.h"

// TODO(lead): read EntryFormatString, EntryFieldSep, EntryAllowSpaces, AllowedEntryNameCase and
// MaxMemberEntries from ctx.settings once the settings model holds them; until then the defaults apply.
EntryFilenameFormat FormatFromSettings(const AppContext&) {
    return EntryFilenameFormat{};
}

// TODO(lead): build from ctx.db's categories table in its current order (CatName, EntryInd, MemCompMax)
// once the table engine is in.
QList<CategoryInfo> CategoriesFromDb(const AppContext&) {
    return {};
}
