/*
 * Checks the values of the Category Detail dialog and builds its hotkey pick-list against the
 * categories table. CheckCategoryForm runs its checks in a fixed order and returns the first
 * problem with the control to focus; an empty message means the form is accepted.
 * ValidateCategoryForm runs the same checks and shows any message through the context's UI. The
 * uniqueness checks use InUse, which scans every record and ignores case and surrounding spaces.
 * StoredDescription and ShownDescription convert line breaks to "<BR>" for storage and back for
 * the dialog.
 */
#include "admin/CategoryForm.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/Table.h"

#include <QRegularExpression>

const QString kFolderForbiddenChars = QStringLiteral("\\/:*?\"<>|");
const QString kReservedHotkeys = QStringLiteral("ABDFIPRW");

// Lists each forbidden character separated by a space, indented by ten spaces on its own line
// between the two sentences.
QString FolderCharsMessage() {
    QStringList chars;
    for (QChar c : kFolderForbiddenChars)
        chars << QString(c);
    return QStringLiteral("The sub-folder field may not contain any of the following characters: \n\n") +
           QString(10, QLatin1Char(' ')) + chars.join(QLatin1Char(' ')) +
           QStringLiteral("\n\nOnly specify the name of the sub-folder - not a full path.");
}

QString StoredDescription(const QString& shown) {
    QString text = shown.trimmed();
    // "\r\n" is replaced before the single characters, so a Windows line break becomes one "<BR>"
    // rather than two: "a\r\nb" gives "a<BR>b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<BR>"));
    text.replace(QLatin1Char('\n'), QStringLiteral("<BR>"));
    text.replace(QLatin1Char('\r'), QStringLiteral("<BR>"));
    return text;
}

QString ShownDescription(const QString& stored) {
    QString text = stored;
    // Every "<BR>" becomes "\n", so a description stored from "a\r\nb" comes back as "a\nb".
    return text.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
}

namespace {
// Whether any category holds `value` in `field`, ignoring case.
bool InUse(const Table& categories, const QString& field, const QString& value) {
    // With no categories table nothing counts as in use, so each uniqueness check passes.
    if (!categories.IsDefined())
        return false;
    const int f = categories.FieldIndex(field);
    // The stored value is trimmed before comparing, while callers pass a value they have already
    // trimmed.
    for (int r = 0; r < categories.RecordCount(); ++r)
        if (categories.GetValue(r, f).AsString().trimmed().compare(value, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsWholeNumber(const QString& text) {
    // Built once: one to MaxCompDigits digits and nothing else, so "0" and "999999999" pass while
    // "", "-1", "1.5" and a ten-digit number fail.
    static const QRegularExpression digits(
        QStringLiteral("^[0-9]{1,%1}$").arg(CategoryLimits::MaxCompDigits));
    return digits.match(text).hasMatch();
}

QString TooLong(const QString& what, int size) {
    return QStringLiteral("The ") + what + QStringLiteral(" may not be longer than ") +
           QString::number(size) + QStringLiteral(" characters.");
}
} // namespace

QStringList HotkeyList(const Table& categories, const QString& editedCatName) {
    QStringList list;
    for (char c = 'A'; c <= 'Z'; ++c)
        list << QString(QLatin1Char(c));
    if (categories.IsDefined()) {
        const int name = categories.FieldIndex(FieldName::CatName);
        const int hotkey = categories.FieldIndex(FieldName::Hotkey);
        for (int r = 0; r < categories.RecordCount(); ++r) {
            // The row of the category being edited is skipped, so its own hotkey stays on offer;
            // with an empty name no row is skipped.
            if (!editedCatName.isEmpty() &&
                categories.GetValue(r, name).AsString().compare(editedCatName, Qt::CaseInsensitive) == 0)
                continue;
            // The stored hotkey is trimmed and upper-cased to match the list's letters; an empty
            // or non-letter value removes nothing.
            list.removeAll(categories.GetValue(r, hotkey).AsString().trimmed().toUpper());
        }
    }
    // The reserved letters are removed whatever the table holds, so they are never offered even
    // when no categories table exists.
    for (QChar c : kReservedHotkeys)
        list.removeAll(QString(c));
    return list;
}

CategoryProblem CheckCategoryForm(const Table& categories, const CategoryForm& form) {
    const QString name = form.catName.trimmed();
    if (name.isEmpty())
        return {QStringLiteral("Please capture a Category Name."), CategoryField::CatName};
    if (name.size() > CategoryLimits::CatName)
        return {TooLong(QStringLiteral("Category Name"), CategoryLimits::CatName), CategoryField::CatName};
    // The uniqueness check runs only when the name differs from the one the dialog opened with, so
    // saving an unrenamed category does not find its own record.
    if (name != form.InitialCatName && InUse(categories, FieldName::CatName, name))
        return {
            QStringLiteral("The entered Category Name is already in use - please enter a different Category "
                           "Name."),
            CategoryField::CatName};

    if (form.desc.trimmed().isEmpty())
        return {QStringLiteral("Please capture a Description."), CategoryField::Desc};
    // The limit is measured on the stored form, where each line break costs four characters: 597
    // characters and one line break make 601, which fails.
    if (StoredDescription(form.desc).size() > CategoryLimits::Desc)
        return {TooLong(QStringLiteral("Description"), CategoryLimits::Desc), CategoryField::Desc};

    const QString folder = form.folder.trimmed();
    if (folder.isEmpty())
        return {QStringLiteral("Please capture a Folder Name."), CategoryField::Folder};
    // "." and ".." name the folder itself or its parent, never a sub-folder of their own.
    bool badChar = folder == QStringLiteral(".") || folder == QStringLiteral("..");
    for (QChar c : kFolderForbiddenChars)
        badChar = badChar || folder.contains(c);
    if (badChar)
        return {FolderCharsMessage(), CategoryField::Folder};
    // The length is tested only after the character check, so a long name with a forbidden
    // character reports the characters.
    if (folder.size() > CategoryLimits::Folder)
        return {TooLong(QStringLiteral("Folder Name"), CategoryLimits::Folder), CategoryField::Folder};
    if (folder != form.InitialSubDir && InUse(categories, FieldName::Folder, folder))
        return {QStringLiteral(
                    "The entered Folder Name is already in use - please enter a different Folder Name."),
                CategoryField::Folder};

    const QString indicator = form.entryInd.trimmed();
    if (indicator.isEmpty())
        return {QStringLiteral("Please capture an Entry Indicator."), CategoryField::EntryInd};
    if (indicator.size() > CategoryLimits::EntryInd)
        return {TooLong(QStringLiteral("Entry Indicator"), CategoryLimits::EntryInd),
                CategoryField::EntryInd};
    if (indicator != form.InitialIndicator && InUse(categories, FieldName::EntryInd, indicator))
        return {
            QStringLiteral("The entered Entry Indicator is already in use - please enter a different Entry "
                           "Indicator."),
            CategoryField::EntryInd};

    // Surrounding spaces are ignored, but anything other than one to nine digits, including an
    // empty box, fails.
    if (!IsWholeNumber(form.maxComp.trimmed()))
        return {
            QStringLiteral("Please capture the Maximum entries, for this category, allowed per Competition."),
            CategoryField::MaxComp};

    const QString hotkey = form.hotkey.trimmed().toUpper();
    // The hotkey must be one of the letters the pick-list offered; it is upper-cased first so "o"
    // matches "O".
    if (hotkey.isEmpty() || !form.hotkeys.contains(hotkey))
        return {QStringLiteral("Please select a Hotkey for this category."), CategoryField::Hotkey};
    // An empty message with field None is what Ok() reads as accepted.
    return {};
}

CategoryField ValidateCategoryForm(AppContext& ctx, const CategoryForm& form) {
    const CategoryProblem problem = CheckCategoryForm(ctx.db.categories, form);
    // Nothing is shown when the form passes; the caller still receives the field, None in that
    // case.
    if (!problem.Ok())
        ctx.ui.ShowMessage(problem.message);
    return problem.field;
}
