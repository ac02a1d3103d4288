/*
 * Derives the category lists used elsewhere from the categories table, sorted by CatName with
 * locale collation that ignores case. BuildCategoryTables fills three parallel lists, so position
 * i of each belongs to the same category. Every accessor rebuilds those lists from the table on
 * each call instead of caching them, which is why a change to the table shows at once. The
 * pick-list builders wrap the names with fixed items, and RebuildCategoryTables only restores the
 * table's own view order.
 */
#include "admin/CategoryLists.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/Table.h"

#include <QCollator>

#include <algorithm>
#include <numeric>
#include <vector>

CategoryTables BuildCategoryTables(const Table& categories) {
    CategoryTables t;
    if (!categories.IsDefined())
        return t;
    const int name = categories.FieldIndex(FieldName::CatName);
    const int hotkey = categories.FieldIndex(FieldName::Hotkey);
    const int ind = categories.FieldIndex(FieldName::EntryInd);
    // Ordered here rather than through the table, whose view follows the user's column clicks.
    std::vector<int> rows(categories.RecordCount());
    std::iota(rows.begin(), rows.end(), 0);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort keeps the table's record order for names that compare equal ignoring case; the
    // collator orders by locale, not by character code.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return collator.compare(categories.GetValue(a, name).AsString(),
                                categories.GetValue(b, name).AsString()) < 0;
    });
    for (int r : rows) {
        t.Categories << categories.GetValue(r, name).AsString();
        t.CatHotkeys << categories.GetValue(r, hotkey).AsString();
        // Indicators are lower-cased here, while names and hotkeys are kept as stored.
        t.CatIndicators << categories.GetValue(r, ind).AsString().toLower();
    }
    return t;
}

CategoryTables BuildCategoryTables(const AppContext& ctx) {
    return BuildCategoryTables(ctx.db.categories);
}

QStringList CategoryNames(const AppContext& ctx) {
    return BuildCategoryTables(ctx).Categories;
}

QStringList CategoryHotkeys(const AppContext& ctx) {
    return BuildCategoryTables(ctx).CatHotkeys;
}

QStringList CategoryIndicators(const AppContext& ctx) {
    return BuildCategoryTables(ctx).CatIndicators;
}

QString CategoryForHotkey(const AppContext& ctx, const QString& key) {
    // Each call rebuilds all three lists; the first hotkey in name order that matches wins, and an
    // empty key never matches, even a category without a hotkey.
    const CategoryTables t = BuildCategoryTables(ctx);
    for (int i = 0; i < t.CatHotkeys.size(); ++i)
        if (!key.isEmpty() && t.CatHotkeys.at(i).compare(key, Qt::CaseInsensitive) == 0)
            return t.Categories.at(i);
    return {};
}

QStringList ViewerCategoryChoices(const AppContext& ctx) {
    QStringList items{QStringLiteral("<All (Month)>"), QStringLiteral("<All (Filtered)>")};
    items << CategoryNames(ctx);
    items << QStringLiteral("<Flagged>") << QStringLiteral("<Winners>");
    return items;
}

QStringList ActionCategoryChoices(const AppContext& ctx) {
    // The leading empty item lets the choice stand for no category.
    QStringList items{QString()};
    items << CategoryNames(ctx);
    return items;
}

void RebuildCategoryTables(AppContext& ctx) {
    // The table's order is reset only when it exists; the lists themselves need no rebuilding,
    // since each accessor builds them afresh.
    if (ctx.db.categories.IsDefined())
        ctx.db.categories.SetOrder(FieldName::CatName, SortDirection::Ascending);
}
