/*
 * Tests the category add, edit and delete handlers with scripted dialogs. Each test checks the
 * messages shown, the in-memory table and the categories file reloaded independently. The last
 * test checks that the derived category lists keep name order whatever order the list is sorted
 * in. Each test starts from a fresh AdminApp, so no state carries between tests.
 * CategoryDialogTyping records the form as the dialog opened it, applies the edits and runs
 * validation, and a refused form ends the dialog as cancelled.
 */
#include "AdminFixture.h"

#include "admin/CategoryLists.h"
#include "core/ListFilters.h"

namespace {
// The categories file as a fresh load sees it.
struct SavedCategory {
    // The values as strings, as stored: flags hold "Yes" or "No".
    QString name, desc, folder, ind, hotkey, compReq, subjLink, mustScore, incWebExp, anonymous;
    // -1 stands for a field that was never read.
    qint64 max = -1;
};

// Loads a separate Table from the file, so the tests see what was saved rather than the in-memory
// table. Sorting by name lets the tests index the results by position.
QList<SavedCategory> ReadBack(const AppContext& ctx) {
    Table t("Categories");
    t.Load(TablePath(ctx, TableId::Categories));
    t.SetOrder("CatName", SortDirection::Ascending);
    QList<SavedCategory> list;
    for (t.First(); !t.Eof(); t.Next())
        list.append({t.AsString("CatName"), t.AsString("Desc"), t.AsString("Folder"), t.AsString("EntryInd"),
                     t.AsString("Hotkey"), t.AsString("CompReq"), t.AsString("SubjLink"),
                     t.AsString("MustScore"), t.AsString("IncWebExp"), t.AsString("Anonymous"),
                     t.AsInt("MemCompMax")});
    return list;
}
} // namespace

TEST(CategoryEditing, AddStoresTrimmedValuesWithBrAndSaves) {
    AdminApp app;
    CategoryForm opened;
    EXPECT_TRUE(AddCategoryClick(*app.ctx, CategoryDialogTyping(
                                               *app.ctx,
                                               [](CategoryForm& f) {
                                                   f.catName = "  Open ";
                                                   // Outer spaces are trimmed, and "\n" and "\r\n" both
                                                   // become "<BR>" when saved.
                                                   f.desc = "  Anything goes\nNo rules\r\nat all  ";
                                                   f.folder = " Open ";
                                                   f.entryInd = " o ";
                                                   // Typed in lower case; it is saved in upper case.
                                                   f.hotkey = "o";
                                                   f.maxComp = " 3 ";
                                                   f.compReq = true;
                                                   f.subjLink = false;
                                                   f.mustScore = false;
                                                   f.incWebExp = true;
                                                   f.anonymous = true;
                                               },
                                               &opened)));
    // `opened` is the form before typing, so these lines check the Add dialog's starting values:
    // an empty description, mustScore and incWebExp on, the other flags off.
    EXPECT_EQ(opened.title, "Add Category");
    EXPECT_TRUE(opened.desc.isEmpty());
    EXPECT_TRUE(opened.mustScore);
    EXPECT_TRUE(opened.incWebExp);
    EXPECT_FALSE(opened.compReq || opened.subjLink || opened.anonymous);
    // With no categories yet, the offered hotkeys equal those of an empty table.
    EXPECT_EQ(opened.hotkeys, HotkeyList(Table("none")));
    // No message means the form passed validation on the first press of OK.
    EXPECT_TRUE(app.ui.Messages().isEmpty());

    const QList<SavedCategory> saved = ReadBack(*app.ctx);
    ASSERT_EQ(saved.size(), 1);
    const SavedCategory& c = saved.first();
    EXPECT_EQ(c.name, "Open");
    EXPECT_EQ(c.desc, "Anything goes<BR>No rules<BR>at all");
    EXPECT_EQ(c.folder, "Open");
    EXPECT_EQ(c.ind, "o");
    EXPECT_EQ(c.hotkey, "O");
    EXPECT_EQ(c.max, 3);
    EXPECT_EQ(QStringList({c.compReq, c.subjLink, c.mustScore, c.incWebExp, c.anonymous}),
              QStringList({"Yes", "No", "No", "Yes", "Yes"}));
    // After the add, the new category is the current record.
    EXPECT_EQ(app.ctx->db.categories.AsString("CatName"), "Open");
}

TEST(CategoryEditing, RefusedOrCancelledDialogChangesNoTable) {
    AdminApp app;
    app.AddCategory("Open", "Open", "o", "O");
    // The file bytes are kept so the refused actions can be shown to leave the file byte for byte
    // the same.
    const QByteArray before = [&] {
        QFile f(TablePath(*app.ctx, TableId::Categories));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Add: a name in use is refused and the user gives up.
    EXPECT_FALSE(AddCategoryClick(*app.ctx, CategoryDialogTyping(*app.ctx, [](CategoryForm& f) {
        // "OPEN" is refused against "Open", so the name check ignores case.
        f.catName = "OPEN";
        f.desc = "x";
    })));
    // Edit: the description is emptied, refused, and the user gives up.
    EXPECT_FALSE(
        EditCategoryClick(*app.ctx, CategoryDialogTyping(*app.ctx, [](CategoryForm& f) { f.desc = ""; })));
    // Delete answered with the default button.
    EXPECT_FALSE(DeleteCategoryClick(*app.ctx));
    // One message per action, in order: each refused dialog shows its message once and is then
    // cancelled.
    EXPECT_EQ(
        app.ui.Messages(),
        QStringList({"The entered Category Name is already in use - please enter a different Category Name.",
                     "Please capture a Description.",
                     "Are you sure you want to delete the selected Category?"}));
    const ScriptedUi::Shown& question = app.ui.shown.last();
    EXPECT_EQ(question.caption, "Confirm Delete");
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    // No answer is scripted, so the question takes its default No and nothing is deleted.
    EXPECT_EQ(question.defaultButton, MsgButton::No);

    EXPECT_EQ(app.ctx->db.categories.TotalCount(), 1);
    // The refused edit left the description as AddCategory set it.
    EXPECT_EQ(app.ctx->db.categories.AsString("Desc"), "Open images");
    QFile f(TablePath(*app.ctx, TableId::Categories));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(CategoryEditing, EditShowsStoredValuesAndKeepsNameAndFolder) {
    AdminApp app;
    app.AddCategory("Open", "OpenDir", "o", "O", 3);
    app.AddCategory("Set", "SetDir", "s", "S");
    Table& cats = app.ctx->db.categories;
    // The stored values are set directly to see how the edit form shows them.
    ASSERT_TRUE(cats.Locate({{"CatName", "Open"}}));
    cats.Edit();
    cats.SetValue("Desc", "Line one<BR>Line two");
    // The indicator is stored in upper case here; the form shows it in lower case.
    cats.SetValue("EntryInd", "O");
    cats.Post();

    CategoryForm opened;
    EXPECT_TRUE(EditCategoryClick(*app.ctx, CategoryDialogTyping(
                                                *app.ctx,
                                                [](CategoryForm& f) {
                                                    // Name and folder are changed in the form, but the
                                                    // saved record keeps the old ones.
                                                    f.catName = "Renamed";
                                                    f.folder = "Elsewhere";
                                                    f.desc = "Line one\nLine three";
                                                    f.entryInd = "op";
                                                    f.hotkey = "Q";
                                                    f.maxComp = "5";
                                                    f.anonymous = true;
                                                },
                                                &opened)));
    EXPECT_EQ(opened.title, "View/Edit Category");
    EXPECT_TRUE(opened.editing);
    // "<BR>" comes back as a line break in the form.
    EXPECT_EQ(opened.desc, "Line one\nLine two");
    EXPECT_EQ(opened.entryInd, "o");
    EXPECT_EQ(opened.InitialIndicator, "o");
    EXPECT_EQ(opened.InitialCatName, "Open");
    EXPECT_EQ(opened.InitialSubDir, "OpenDir");
    // The maximum, an integer in the table, appears as text in the form.
    EXPECT_EQ(opened.maxComp, "3");
    EXPECT_EQ(opened.hotkey, "O");
    // The offered letters include the category's own hotkey and leave out those of other
    // categories.
    EXPECT_TRUE(opened.hotkeys.contains("O"));
    EXPECT_FALSE(opened.hotkeys.contains("S"));

    const QList<SavedCategory> saved = ReadBack(*app.ctx);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].name, "Open");
    EXPECT_EQ(saved[0].folder, "OpenDir");
    EXPECT_EQ(saved[0].desc, "Line one<BR>Line three");
    EXPECT_EQ(saved[0].ind, "op");
    EXPECT_EQ(saved[0].hotkey, "Q");
    EXPECT_EQ(saved[0].max, 5);
    EXPECT_EQ(saved[0].anonymous, "Yes");

    // The old letter is free again and the viewer's lookup follows the new one at once.
    EXPECT_TRUE(HotkeyList(cats, "Set").contains("O"));
    EXPECT_FALSE(HotkeyList(cats, "Set").contains("Q"));
    // The lookup matches a lower-case "q" to the saved "Q".
    EXPECT_EQ(CategoryForHotkey(*app.ctx, "q"), "Open");
    EXPECT_EQ(CategoryForHotkey(*app.ctx, "O"), "");
    // The edited category stays the current record.
    EXPECT_EQ(cats.AsString("CatName"), "Open");
}

TEST(CategoryEditing, EditingKeepsItsOwnIndicatorWithoutTheInUseMessage) {
    AdminApp app;
    app.AddCategory("Open", "OpenDir", "o", "O");
    // Saving with the category's own indicator unchanged shows no in-use message.
    EXPECT_TRUE(EditCategoryClick(*app.ctx,
                                  CategoryDialogTyping(*app.ctx, [](CategoryForm& f) { f.maxComp = "9"; })));
    EXPECT_TRUE(app.ui.Messages().isEmpty());
    EXPECT_EQ(app.ctx->db.categories.AsInt("MemCompMax"), 9);
}

TEST(CategoryEditing, EmptyListMessages) {
    AdminApp app;
    bool opened = false;
    // On an empty table the dialog never opens.
    EXPECT_FALSE(EditCategoryClick(*app.ctx, [&](CategoryForm&) { return opened = true; }));
    EXPECT_FALSE(DeleteCategoryClick(*app.ctx));
    EXPECT_FALSE(opened);
    EXPECT_EQ(app.ui.Messages(), QStringList({"No Category to View/Edit.", "No Category to Delete."}));
}

TEST(CategoryEditing, DeleteIsRefusedWhileAnEntryOfAnyMonthUsesTheCategory) {
    AdminApp app;
    app.AddCategory("Open", "OpenDir", "o", "O");
    app.AddCategory("Set", "SetDir", "s", "S");
    // The entry's category "OPEN" still counts as a use of "Open"; this November entry stays
    // hidden by the March filter.
    app.AddEntry(QDate(2025, 11, 1), "OPEN", "o01-ann-sky.jpg");
    app.AddEntry(QDate(2026, 3, 1), "Set", "s01-ann-sea.jpg");
    app.AddEntry(QDate(2026, 3, 1), "Open", "o02-bob-sun.jpg");
    // The entry list shows March only: the November entry is out of view.
    app.ctx->state.entryFilter.month = QDate(2026, 3, 1);
    ApplyEntryDateFilter(*app.ctx);
    // Moves the entry cursor so its position after the refused delete can be checked.
    app.ctx->db.entries.Last();

    Table& cats = app.ctx->db.categories;
    ASSERT_TRUE(cats.Locate({{"CatName", "Open"}}));
    app.ui.Answer(MsgButton::Yes);
    EXPECT_FALSE(DeleteCategoryClick(*app.ctx));
    EXPECT_EQ(app.ui.Messages(),
              QStringList({"This Category cannot be deleted because it is in use by one or more entries"}));
    EXPECT_EQ(cats.TotalCount(), 2);
    // The refused delete kept the March filter: two entries are visible.
    EXPECT_EQ(app.ctx->db.entries.RecordCount(), 2);
    EXPECT_EQ(app.ctx->db.entries.RecNo(), 0);

    // A category without entries goes after the question.
    app.ui.shown.clear();
    // The filter is cleared so the entry can be found in any month. Moving it to "Open" leaves
    // "Set" with no entries.
    app.ctx->db.entries.ClearFilter();
    ASSERT_TRUE(app.ctx->db.entries.Locate({{"FileName", "s01-ann-sea.jpg"}}));
    app.ctx->db.entries.Edit();
    app.ctx->db.entries.SetValue("Category", "Open");
    app.ctx->db.entries.Post();
    // The month filter is applied again before the delete.
    ApplyEntryDateFilter(*app.ctx);
    ASSERT_TRUE(cats.Locate({{"CatName", "Set"}}));
    EXPECT_TRUE(DeleteCategoryClick(*app.ctx));
    EXPECT_EQ(app.ui.Messages(), QStringList({"Are you sure you want to delete the selected Category?"}));
    const QList<SavedCategory> saved = ReadBack(*app.ctx);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].name, "Open");
    // The derived name list follows the deletion at once.
    EXPECT_EQ(CategoryNames(*app.ctx), QStringList({"Open"}));
}

TEST(CategoryLists, BuiltInNameOrderWhateverTheListsOrder) {
    AdminApp app;
    // Indicators are typed in mixed case; the derived list holds them in lower case.
    app.AddCategory("set", "SetDir", "S", "S");
    app.AddCategory("Open", "OpenDir", "o", "O");
    app.AddCategory("Altered", "AltDir", "AL", "C");
    // The user sorted the list by hotkey.
    app.ctx->db.categories.SetOrder("Hotkey", SortDirection::Descending);
    const CategoryTables t = BuildCategoryTables(*app.ctx);
    EXPECT_EQ(t.Categories, QStringList({"Altered", "Open", "set"}));
    EXPECT_EQ(t.CatHotkeys, QStringList({"C", "O", "S"}));
    EXPECT_EQ(t.CatIndicators, QStringList({"al", "o", "s"}));
    EXPECT_EQ(CategoryHotkeys(*app.ctx), t.CatHotkeys);
    EXPECT_EQ(CategoryIndicators(*app.ctx), t.CatIndicators);
    // The category names are wrapped by fixed viewer choices, two before and two after.
    EXPECT_EQ(ViewerCategoryChoices(*app.ctx), QStringList({"<All (Month)>", "<All (Filtered)>", "Altered",
                                                            "Open", "set", "<Flagged>", "<Winners>"}));
    // The action choices start with an empty entry.
    EXPECT_EQ(ActionCategoryChoices(*app.ctx), QStringList({"", "Altered", "Open", "set"}));

    // A change puts the list back in name order.
    EXPECT_TRUE(EditCategoryClick(*app.ctx,
                                  CategoryDialogTyping(*app.ctx, [](CategoryForm& f) { f.maxComp = "1"; })));
    // After an edit, the list is sorted by name again through the ascending CatName index.
    EXPECT_EQ(app.ctx->db.categories.IndexName(), "CatName__IdxA");
}
