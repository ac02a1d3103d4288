#pragma once

#include <QString>
#include <QStringList>

class AppContext;
class Table;

// What the "Category Detail" dialog holds. The dialog only collects these values and shows the result of
// the checks; arvelle-cli fills the same struct from its options.
struct CategoryForm {
    QString title; // "Add Category" or "View/Edit Category"
    bool editing = false;

    QString catName;
    QString desc; // as shown: line breaks, not "<BR>"
    QString folder;
    QString entryInd;
    QString hotkey; // one letter of `hotkeys`, or empty when none is chosen
    QString maxComp;
    bool compReq = false;
    bool subjLink = false;
    bool mustScore = true;
    bool incWebExp = true;
    bool anonymous = false;

    // What the dialog was opened with.
    QString InitialCatName;
    QString InitialSubDir;
    QString InitialIndicator;

    // The letters the hotkey pick-list offers.
    QStringList hotkeys;
};

// The most characters each box takes: never more than its field stores, so that two names differing only
// past the field's end cannot both pass the uniqueness checks. The description counts its line breaks as
// the four characters of "<BR>" it is stored with.
namespace CategoryLimits {
inline constexpr int CatName = 15;
inline constexpr int Desc = 600;
inline constexpr int Folder = 15;
inline constexpr int EntryInd = 2;
inline constexpr int MaxCompDigits = 9; // any number of nine digits fits the integer field
} // namespace CategoryLimits

// The controls a problem sends the focus to.
enum class CategoryField { None, CatName, Desc, Folder, EntryInd, MaxComp, Hotkey };

struct CategoryProblem {
    QString message; // empty when the form is accepted
    CategoryField field = CategoryField::None;

    bool Ok() const { return message.isEmpty(); }
};

// The nine characters a sub-folder name may not hold, and the message naming them.
extern const QString kFolderForbiddenChars;
QString FolderCharsMessage();

// The description as stored: trimmed, every line break as "<BR>"; and back as shown in the dialog.
QString StoredDescription(const QString& shown);
QString ShownDescription(const QString& stored);

// The letters "A" to "Z" without those used as Hotkey by a category other than `editedCatName` (matched
// ignoring case; empty when adding) and without the letters the viewer keeps for itself.
QStringList HotkeyList(const Table& categories, const QString& editedCatName = {});
// The viewer's own letters, never offered as a category hotkey.
extern const QString kReservedHotkeys;

// The dialog's OK checks, in order; the first failure wins.
CategoryProblem CheckCategoryForm(const Table& categories, const CategoryForm& form);

// Runs the checks and shows the failure's message; returns the field to focus (None when accepted).
CategoryField ValidateCategoryForm(AppContext& ctx, const CategoryForm& form);
