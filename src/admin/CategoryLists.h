#pragma once

#include <QString>
#include <QStringList>

class AppContext;
class Table;

// The category tables other parts read (the viewer's hotkeys, the entry lists, the category pick-lists).
// They are always built from the categories table as it stands, ordered by CatName ascending, so a
// category change shows in them at once.
struct CategoryTables {
    QStringList Categories;    // CatName
    QStringList CatHotkeys;    // Hotkey letter, same position
    QStringList CatIndicators; // EntryInd in lower case, same position
};

CategoryTables BuildCategoryTables(const Table& categories);
CategoryTables BuildCategoryTables(const AppContext& ctx);

QStringList CategoryNames(const AppContext& ctx);
QStringList CategoryHotkeys(const AppContext& ctx);
QStringList CategoryIndicators(const AppContext& ctx);

// The category whose hotkey is `key` (one letter, either case); empty when none.
QString CategoryForHotkey(const AppContext& ctx, const QString& key);

// The viewer page's category choice: "<All (Month)>", "<All (Filtered)>", the category names,
// "<Flagged>", "<Winners>" (the first item is selected after a rebuild).
QStringList ViewerCategoryChoices(const AppContext& ctx);
// The additional entry actions' category choice: an empty item and the category names.
QStringList ActionCategoryChoices(const AppContext& ctx);

// After a category is added, edited or deleted: the category list goes back to its CatName order.
void RebuildCategoryTables(AppContext& ctx);
