/*
 * Tests the category form's checks: the exact refusal message and the field given focus for each
 * fault, the hotkey letters offered, and adding categories through the dialog so that folder names
 * which are too long or already in use are never stored. Most cases start from GoodForm, which
 * passes every check against a table holding one category, and change a single field, so only the
 * check for that field can refuse. AdminApp supplies the context, the category table and a
 * scripted UI that records every message it shows.
 */
#include "AdminFixture.h"

#include "admin/CategoryForm.h"
#include "admin/CategoryLists.h"

#include <functional>

namespace {
// Used by the name, folder and indicator clash cases; each clash below is typed in a different
// letter case, and the name clash also has surrounding spaces.
const QString kNameInUse =
    "The entered Category Name is already in use - please enter a different Category Name.";
const QString kFolderInUse =
    "The entered Folder Name is already in use - please enter a different Folder Name.";
const QString kIndInUse =
    "The entered Entry Indicator is already in use - please enter a different Entry Indicator.";
// One message covers five different faults (empty, not a number, negative, decimal, too large), so
// the message alone does not tell them apart.
const QString kMax = "Please capture the Maximum entries, for this category, allowed per Competition.";
// One message covers an empty hotkey, a letter left out of the hotkey list and a letter already
// taken by another category.
const QString kHotkey = "Please select a Hotkey for this category.";

// A form that passes every check against a table holding "Open" (folder "OpenFolder", indicator "o",
// hotkey "O").
CategoryForm GoodForm(const AppContext& ctx) {
    // Starting from NewCategoryForm keeps whatever defaults it sets for fields not filled in here.
    CategoryForm f = NewCategoryForm(ctx);
    f.catName = "Set Subject";
    f.desc = "Monthly set subject";
    f.folder = "SetSubject";
    f.entryInd = "s";
    f.hotkey = "S";
    f.maxComp = "2";
    return f;
}
} // namespace

// Compares the full text, including the ten-space indent before the characters and the blank
// lines, so any change in spacing fails.
TEST(CategoryForm, FolderMessageNamesTheNineCharacters) {
    EXPECT_EQ(FolderCharsMessage(),
              "The sub-folder field may not contain any of the following characters: \n\n" +
                  QString(10, ' ') +
                  "\\ / : * ? \" < > |\n\nOnly specify the name of the sub-folder - not a "
                  "full path.");
}

TEST(CategoryForm, ChecksInOrderWithTheirMessagesAndFocus) {
    AdminApp app;
    // The one stored category that every in-use case collides with.
    app.AddCategory("Open", "OpenFolder", "o", "O");
    struct Case {
        const char* what;
        std::function<void(CategoryForm&)> change;
        QString message;
        CategoryField field;
    };
    // Cases are grouped by field; the all-empty case shows the name is checked first. Worked
    // lengths: "Sixteen chars ab" and "NatureWildlife01" are 16 characters, one over 15; the
    // description is 590 x, three newlines and y, which is 594 raw, but with each newline counted
    // as "<BR>" it is 590 + 12 + 1 = 603, over 600; " .. " is refused after trimming; hotkey "o"
    // clashes with "O".
    const QList<Case> cases = {
        {"accepted", [](CategoryForm&) {}, QString(), CategoryField::None},
        {"everything empty: the name comes first", [](CategoryForm& f) { f = CategoryForm{}; },
         "Please capture a Category Name.", CategoryField::CatName},
        {"blank name", [](CategoryForm& f) { f.catName = "   "; }, "Please capture a Category Name.",
         CategoryField::CatName},
        {"name in use, other case", [](CategoryForm& f) { f.catName = " oPEN "; }, kNameInUse,
         CategoryField::CatName},
        {"name longer than its field", [](CategoryForm& f) { f.catName = "Sixteen chars ab"; },
         "The Category Name may not be longer than 15 characters.", CategoryField::CatName},
        {"no description", [](CategoryForm& f) { f.desc = " \n "; }, "Please capture a Description.",
         CategoryField::Desc},
        {"description too long once line breaks are <BR>",
         [](CategoryForm& f) { f.desc = QString(590, 'x') + "\n\n\n" + "y"; },
         "The Description may not be longer than 600 characters.", CategoryField::Desc},
        {"no folder", [](CategoryForm& f) { f.folder = ""; }, "Please capture a Folder Name.",
         CategoryField::Folder},
        {"folder is a path", [](CategoryForm& f) { f.folder = "C:\\Comp\\Open"; }, FolderCharsMessage(),
         CategoryField::Folder},
        {"folder .", [](CategoryForm& f) { f.folder = "."; }, FolderCharsMessage(), CategoryField::Folder},
        {"folder ..", [](CategoryForm& f) { f.folder = " .. "; }, FolderCharsMessage(),
         CategoryField::Folder},
        {"folder in use, other case", [](CategoryForm& f) { f.folder = "openfolder"; }, kFolderInUse,
         CategoryField::Folder},
        {"folder longer than its field", [](CategoryForm& f) { f.folder = "NatureWildlife01"; },
         "The Folder Name may not be longer than 15 characters.", CategoryField::Folder},
        {"no indicator", [](CategoryForm& f) { f.entryInd = " "; }, "Please capture an Entry Indicator.",
         CategoryField::EntryInd},
        {"indicator in use, other case", [](CategoryForm& f) { f.entryInd = "O"; }, kIndInUse,
         CategoryField::EntryInd},
        {"indicator of three letters", [](CategoryForm& f) { f.entryInd = "abc"; },
         "The Entry Indicator may not be longer than 2 characters.", CategoryField::EntryInd},
        {"no maximum", [](CategoryForm& f) { f.maxComp = ""; }, kMax, CategoryField::MaxComp},
        {"maximum not a number", [](CategoryForm& f) { f.maxComp = "two"; }, kMax, CategoryField::MaxComp},
        {"maximum negative", [](CategoryForm& f) { f.maxComp = "-1"; }, kMax, CategoryField::MaxComp},
        {"maximum with decimals", [](CategoryForm& f) { f.maxComp = "1.5"; }, kMax, CategoryField::MaxComp},
        {"maximum beyond the field", [](CategoryForm& f) { f.maxComp = "99999999999"; }, kMax,
         CategoryField::MaxComp},
        {"no hotkey", [](CategoryForm& f) { f.hotkey = ""; }, kHotkey, CategoryField::Hotkey},
        {"hotkey the viewer keeps", [](CategoryForm& f) { f.hotkey = "P"; }, kHotkey, CategoryField::Hotkey},
        {"hotkey of another category", [](CategoryForm& f) { f.hotkey = "o"; }, kHotkey,
         CategoryField::Hotkey},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one case's change never carries into the next.
        CategoryForm f = GoodForm(*app.ctx);
        c.change(f);
        // Clearing the recorded messages makes LastMessage report only this case; the accepted
        // case expects an empty string, meaning nothing was shown.
        app.ui.shown.clear();
        // ValidateCategoryForm shows the message through the UI and returns the field to focus, or
        // None when the form is accepted.
        EXPECT_EQ(ValidateCategoryForm(*app.ctx, f), c.field) << c.what;
        EXPECT_EQ(app.ui.LastMessage(), c.message) << c.what;
    }
    // CheckCategoryForm works on the table directly and returns the message instead of showing it;
    // each forbidden character is tried between other letters, for example "Sub*Dir".
    for (QChar bad : kFolderForbiddenChars) {
        CategoryForm f = GoodForm(*app.ctx);
        f.folder = QString("Sub") + bad + "Dir";
        EXPECT_EQ(CheckCategoryForm(app.ctx->db.categories, f).message, FolderCharsMessage())
            << f.folder.toStdString();
    }
}

TEST(CategoryForm, HotkeyListLeavesOutTheViewersLettersAndOtherCategoriesLetters) {
    AdminApp app;
    // With no categories the list holds the letters any category may use; P is missing, matching
    // the case above where "P" is refused.
    const QStringList all = HotkeyList(app.ctx->db.categories);
    EXPECT_EQ(all.join(""), "CEGHJKLMNOQSTUVXYZ");
    // Open and Set take O and S; the third call passes "open" in lower case and still gets O back,
    // so the edited category is found ignoring case.
    app.AddCategory("Open", "OpenFolder", "o", "O");
    app.AddCategory("Set", "SetFolder", "s", "S");
    EXPECT_EQ(HotkeyList(app.ctx->db.categories).join(""), "CEGHJKLMNQTUVXYZ");
    // The category being edited keeps its own letter.
    EXPECT_EQ(HotkeyList(app.ctx->db.categories, "open").join(""), "CEGHJKLMNOQTUVXYZ");
}

// The folder box once took more characters than Folder stores, so two folders differing only past
// the field's end were both accepted and stored as the same folder.
TEST(CategoryForm, FolderNamesLongerThanTheFieldNeverShareAFolder) {
    AdminApp app;
    // Returns a closure that fills every dialog field; each add below differs in name, indicator
    // and hotkey as well, so only the folder can cause a refusal.
    const auto typing = [](const QString& name, const QString& folder, const QString& ind,
                           const QString& key) {
        return [=](CategoryForm& f) {
            f.catName = name;
            f.desc = "Nature";
            f.folder = folder;
            f.entryInd = ind;
            f.hotkey = key;
            f.maxComp = "2";
        };
    };
    // Both folders are 16 characters and refused before anything is stored, so two identical
    // length messages are shown and the table stays empty.
    EXPECT_FALSE(AddCategoryClick(
        *app.ctx, CategoryDialogTyping(*app.ctx, typing("Nature1", "NatureWildlife01", "n", "N"))));
    EXPECT_FALSE(AddCategoryClick(
        *app.ctx, CategoryDialogTyping(*app.ctx, typing("Nature2", "NatureWildlife02", "m", "M"))));
    EXPECT_EQ(app.ui.Messages(), QStringList(2, "The Folder Name may not be longer than 15 characters."));
    EXPECT_EQ(app.ctx->db.categories.TotalCount(), 0);

    // A folder that fits is stored whole, and the same name again is caught as in use.
    EXPECT_TRUE(AddCategoryClick(
        *app.ctx, CategoryDialogTyping(*app.ctx, typing("Nature1", "NatureWildlife1", "n", "N"))));
    // "NatureWildlife1" is exactly 15 characters, the longest accepted, and is read back in full.
    EXPECT_EQ(app.ctx->db.categories.AsString("Folder"), "NatureWildlife1");
    // Differing from the stored folder only in letter case is enough to clash.
    EXPECT_FALSE(AddCategoryClick(
        *app.ctx, CategoryDialogTyping(*app.ctx, typing("Nature2", "natureWILDLIFE1", "m", "M"))));
    EXPECT_EQ(app.ui.LastMessage(), kFolderInUse);
    // "." and ".." are short and clash with nothing, yet are refused with the forbidden-character
    // message.
    for (const QString dots : {".", ".."}) {
        EXPECT_FALSE(
            AddCategoryClick(*app.ctx, CategoryDialogTyping(*app.ctx, typing("Nature2", dots, "m", "M"))));
        EXPECT_EQ(app.ui.LastMessage(), FolderCharsMessage());
    }
    // Only the first Nature1 was stored.
    EXPECT_EQ(app.ctx->db.categories.TotalCount(), 1);
}
