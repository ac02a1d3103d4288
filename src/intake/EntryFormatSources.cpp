/*
 * Gathers the filename functions' inputs from the running application: the entry filename format
 * from the settings, and one CategoryInfo per row of the categories table.
 */
#include "intake/EntryFormatSources.h"
#include "db/FieldNames.h"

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

QList<CategoryInfo> CategoriesFromDb(const AppContext& ctx) {
    QList<CategoryInfo> list;
    const Table& cats = ctx.db.categories;
    if (!cats.IsDefined())
        return list;
    const int name = cats.FieldIndex(FieldName::CatName);
    const int ind = cats.FieldIndex(FieldName::EntryInd);
    const int max = cats.FieldIndex(FieldName::MemCompMax);
    for (int r = 0; r < cats.RecordCount(); ++r)
        list.append({cats.GetValue(r, name).AsString(), cats.GetValue(r, ind).AsString().toLower(),
                     int(cats.GetValue(r, max).AsInt())});
    return list;
}
