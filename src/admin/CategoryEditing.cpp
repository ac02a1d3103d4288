/*
 * Adds, edits and deletes records of ctx.db.categories for the category page's buttons. The click
 * handlers fill a CategoryForm from the table and pass it to the caller's dialog. On OK,
 * AppendCategory or StoreCategory posts the record, saves the table to its file, rebuilds the
 * category tables and locates the category again. Deleting first scans entries of every month for
 * the name, then asks for confirmation, deletes, saves and rebuilds. A table error before posting
 * cancels the pending change and returns false; an error while saving or rebuilding is reported
 * but still returns true, since the record is already posted.
 */
#include "admin/CategoryEditing.h"
#include "db/FieldNames.h"

#include "admin/CategoryLists.h"
#include "core/AppContext.h"
#include "core/ListFilters.h"
#include "db/TableWalk.h"

namespace {
QString YesNo(bool yes) {
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Case-insensitive, so "yes" counts; any other text, including empty, is false.
bool IsYes(const Table& t, const QString& field) {
    return t.AsString(field).compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
}

// The message reads as operation, " - ", then the error, for example "Add Category - …". It is
// both shown and logged.
void Failed(AppContext& ctx, const QString& operation, const QString& message) {
    const QString text = operation + QStringLiteral(" - ") + message;
    ctx.ui.ShowError(text);
    ctx.LogError(text);
}

// Every value but the name and folder, as adding and editing store them.
void SetEditableValues(Table& cats, const CategoryForm& form) {
    cats.SetValue(FieldName::Desc, StoredDescription(form.desc));
    cats.SetValue(FieldName::EntryInd, form.entryInd.trimmed());
    // The hotkey is stored trimmed and in upper case. The indicator is only trimmed here, and
    // CurrentCategoryForm lower-cases it for display.
    cats.SetValue(FieldName::Hotkey, form.hotkey.trimmed().toUpper());
    bool ok = false;
    // An empty or non-numeric box stores 0. " 5 " stores 5.
    const int max = form.maxComp.trimmed().toInt(&ok);
    cats.SetValue(FieldName::MemCompMax, ok ? max : 0);
    cats.SetValue(FieldName::CompReq, YesNo(form.compReq));
    cats.SetValue(FieldName::SubjLink, YesNo(form.subjLink));
    cats.SetValue(FieldName::MustScore, YesNo(form.mustScore));
    cats.SetValue(FieldName::IncWebExp, YesNo(form.incWebExp));
    cats.SetValue(FieldName::Anonymous, YesNo(form.anonymous));
}

// Locate comes last, so after the rebuild the saved category is current again.
void SaveAndRebuild(AppContext& ctx, const QString& catName) {
    Table& cats = ctx.db.categories;
    cats.Save(TablePath(ctx, TableId::Categories));
    RebuildCategoryTables(ctx);
    cats.Locate({{FieldName::CatName, catName}});
}
} // namespace

CategoryForm NewCategoryForm(const AppContext& ctx) {
    CategoryForm form;
    form.title = QStringLiteral("Add Category");
    form.hotkeys = HotkeyList(ctx.db.categories);
    return form;
}

CategoryForm CurrentCategoryForm(const AppContext& ctx) {
    const Table& cats = ctx.db.categories;
    CategoryForm form;
    form.title = QStringLiteral("View/Edit Category");
    form.editing = true;
    form.catName = cats.AsString(FieldName::CatName);
    form.desc = ShownDescription(cats.AsString(FieldName::Desc));
    form.folder = cats.AsString(FieldName::Folder);
    form.entryInd = cats.AsString(FieldName::EntryInd).toLower();
    form.maxComp = QString::number(cats.AsInt(FieldName::MemCompMax));
    form.compReq = IsYes(cats, FieldName::CompReq);
    form.subjLink = IsYes(cats, FieldName::SubjLink);
    form.mustScore = IsYes(cats, FieldName::MustScore);
    form.incWebExp = IsYes(cats, FieldName::IncWebExp);
    form.anonymous = IsYes(cats, FieldName::Anonymous);
    // These keep the values as they were when opened. StoreCategory finds the record by
    // InitialCatName.
    form.InitialCatName = form.catName;
    form.InitialSubDir = form.folder;
    form.InitialIndicator = form.entryInd;
    form.hotkeys = HotkeyList(cats, form.catName);
    const QString own = cats.AsString(FieldName::Hotkey).trimmed().toUpper();
    // A hotkey that is missing from the offered list is shown as blank rather than kept.
    form.hotkey = form.hotkeys.contains(own) ? own : QString();
    return form;
}

bool AppendCategory(AppContext& ctx, const CategoryForm& form) {
    Table& cats = ctx.db.categories;
    const QString name = form.catName.trimmed();
    try {
        cats.Append();
        cats.SetValue(FieldName::CatName, name);
        cats.SetValue(FieldName::Folder, form.folder.trimmed());
        SetEditableValues(cats, form);
        cats.Post();
    } catch (const TableError& e) {
        // Cancel only while an append or edit is still pending, that is, when the error came
        // before or during Post.
        if (cats.State() != TableState::Browse)
            cats.Cancel();
        Failed(ctx, QStringLiteral("Add Category"), e.Message());
        return false;
    }
    try {
        SaveAndRebuild(ctx, name);
    } catch (const TableError& e) {
        Failed(ctx, QStringLiteral("Add Category"), e.Message());
    }
    return true;
}

bool StoreCategory(AppContext& ctx, const CategoryForm& form) {
    Table& cats = ctx.db.categories;
    try {
        // If the category has been deleted or renamed since the form was opened, the same catch
        // reports it and returns false.
        if (!cats.Locate({{FieldName::CatName, form.InitialCatName}}))
            throw TableError(QStringLiteral("The category \"") + form.InitialCatName +
                             QStringLiteral("\" no longer exists."));
        cats.Edit();
        SetEditableValues(cats, form);
        cats.Post();
    } catch (const TableError& e) {
        if (cats.State() != TableState::Browse)
            cats.Cancel();
        Failed(ctx, QStringLiteral("View/Edit Category"), e.Message());
        return false;
    }
    try {
        SaveAndRebuild(ctx, form.InitialCatName);
    } catch (const TableError& e) {
        Failed(ctx, QStringLiteral("View/Edit Category"), e.Message());
    }
    return true;
}

bool AddCategoryClick(AppContext& ctx, const CategoryDialog& dialog) {
    CategoryForm form = NewCategoryForm(ctx);
    if (!dialog(form))
        return false;
    return AppendCategory(ctx, form);
}

bool EditCategoryClick(AppContext& ctx, const CategoryDialog& dialog) {
    if (!ctx.db.categories.IsDefined() || ctx.db.categories.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No Category to View/Edit."));
        return false;
    }
    CategoryForm form = CurrentCategoryForm(ctx);
    if (!dialog(form))
        return false;
    return StoreCategory(ctx, form);
}

namespace {
// Whether an entry of any month belongs to the category.
bool CategoryInUse(AppContext& ctx, const QString& catName) {
    Table& entries = ctx.db.entries;
    if (!entries.IsDefined())
        return false;
    // ClearFilter widens the table to entries of all months, not only the month being shown.
    TableWalk walk(entries);
    entries.ClearFilter();
    const int f = entries.FieldIndex(FieldName::Category);
    // The field index is looked up once, and each row is compared case-insensitively.
    for (int r = 0; r < entries.RecordCount(); ++r)
        if (entries.GetValue(r, f).AsString().compare(catName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool DeleteCurrentCategory(AppContext& ctx) {
    Table& cats = ctx.db.categories;
    const QString name = cats.AsString(FieldName::CatName);
    if (CategoryInUse(ctx, name)) {
        ctx.ui.ShowMessage(
            QStringLiteral("This Category cannot be deleted because it is in use by one or more entries"));
        return false;
    }
    // No is the default button.
    if (!ctx.ui.AskYesNo(QStringLiteral("Are you sure you want to delete the selected Category?"),
                         QStringLiteral("Confirm Delete"), MsgButton::No))
        return false;
    try {
        cats.Delete();
    } catch (const TableError& e) {
        Failed(ctx, QStringLiteral("Delete Category"), e.Message());
        return false;
    }
    try {
        cats.Save(TablePath(ctx, TableId::Categories));
    } catch (const TableError& e) {
        Failed(ctx, QStringLiteral("Delete Category"), e.Message());
    }
    // The rebuild runs even when saving failed, so the lists match the table in memory.
    RebuildCategoryTables(ctx);
    return true;
}
} // namespace

bool DeleteCategoryClick(AppContext& ctx) {
    if (!ctx.db.categories.IsDefined() || ctx.db.categories.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No Category to Delete."));
        return false;
    }
    const bool deleted = DeleteCurrentCategory(ctx);
    // The search went through every month; the entry list returns to its month view.
    ApplyEntryDateFilter(ctx);
    // ApplyEntryDateFilter runs whether or not anything was deleted, since the search in
    // CategoryInUse cleared the filter before the question.
    if (ctx.db.entries.IsDefined())
        ctx.db.entries.First();
    return deleted;
}
