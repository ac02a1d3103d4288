#pragma once

#include "admin/CategoryForm.h"

#include <functional>

class AppContext;

// Shows the "Category Detail" dialog filled from `form`. Returns true when the user chose OK and the
// checks passed (the dialog runs ValidateCategoryForm on OK and stays open while it fails); `form` then
// holds the accepted values. False when cancelled.
using CategoryDialog = std::function<bool(CategoryForm& form)>;

// The dialog's values for adding (empty, flags at their defaults, the full hotkey list) and for viewing or
// editing the current category (its values, the description with line breaks, the indicator in lower
// case, the hotkey list keeping its own letter).
CategoryForm NewCategoryForm(const AppContext& ctx);
CategoryForm CurrentCategoryForm(const AppContext& ctx);

// Write an accepted form: append a category, or store the editable values of the category the form was
// opened with (name and folder never change). Post, save and rebuild the category tables; the category
// stays current. On a table error: a message and a log line, the table as it was; false.
bool AppendCategory(AppContext& ctx, const CategoryForm& form);
bool StoreCategory(AppContext& ctx, const CategoryForm& form);

// The page's buttons: "Add", "View/Edit" (or a double-click in the list) and "Delete" of the categories.
// True when the table changed.
bool AddCategoryClick(AppContext& ctx, const CategoryDialog& dialog);
bool EditCategoryClick(AppContext& ctx, const CategoryDialog& dialog);
bool DeleteCategoryClick(AppContext& ctx);
