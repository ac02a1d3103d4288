/*
 * Checks the category dialog's input limits, the order of its OK checks and its edit mode, plus
 * the subject dialog's text limit. Typed sends key presses one character at a time, so length
 * limits and validators apply as they would to a user, which setText does not do. FieldSize looks
 * each limit up in the table definitions and returns -1 for an unknown field, so a misspelt name
 * fails the comparison.
 */
#include "ui/dialogs/TfrmCategories.h"
#include "admin/CategoryEditing.h"
#include "core/LoadDataSets.h"
#include "db/TableDefs.h"
#include "support/TempWorkFolder.h"
#include "ui/dialogs/TfrmSubjects.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
void Typed(QWidget* w, const QString& text) {
    for (QChar c : text) {
        // A newline is sent as a Return key with no text; every other character is sent as text
        // with no key code.
        QKeyEvent press(QEvent::KeyPress, c == '\n' ? Qt::Key_Return : 0, Qt::NoModifier,
                        c == '\n' ? QString() : QString(c));
        QApplication::sendEvent(w, &press);
    }
}

int FieldSize(TableId table, const QString& field) {
    for (const FieldDef& f : TableFields(table))
        if (f.name == field)
            return f.size;
    return -1;
}

// Saves a picture of the widget when ARVELLE_SHOT_DIR names a folder (to look at the dialogs).
void Shot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("ARVELLE_SHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + "/" + name + ".png");
}

// Loads and saves the data sets with Ok answered to any message, then clears the shown-message
// record.
struct LoadedApp : TestApp {
    LoadedApp() {
        ui.Answer(MsgButton::Ok);
        LoadDataSets(*ctx);
        SaveMainTables(*ctx);
        ui.shown.clear();
    }
};
} // namespace

// Every box takes no more than its field stores.
TEST(TfrmCategories, BoxesTakeNoMoreThanTheirFields) {
    LoadedApp app;
    TfrmCategories dlg(*app.ctx, NewCategoryForm(*app.ctx));
    EXPECT_EQ(dlg.edtCatName->maxLength(), FieldSize(TableId::Categories, "CatName"));
    EXPECT_EQ(dlg.edtFolder->maxLength(), FieldSize(TableId::Categories, "Folder"));
    EXPECT_EQ(dlg.edtEntryIndicator->maxLength(), FieldSize(TableId::Categories, "EntryInd"));

    Typed(dlg.edtFolder, "NatureWildlife01");
    // Sixteen characters stop at fifteen, the Folder field's size.
    EXPECT_EQ(dlg.edtFolder->text(), "NatureWildlife0");
    Typed(dlg.edtEntryIndicator, "ABC");
    // Entry indicators are turned to lower case and stop at two characters.
    EXPECT_EQ(dlg.edtEntryIndicator->text(), "ab");
    Typed(dlg.edtMaxComp, "1x2-");
    // The maximum-entries box keeps digits only, so x and - are dropped.
    EXPECT_EQ(dlg.edtMaxComp->text(), "12");

    // The description counts each line break as the "<BR>" it is stored with.
    const int descSize = FieldSize(TableId::Categories, "Desc");
    // Filling the description to five short of the limit leaves room for the Return, which counts
    // as the four characters of <BR>, and one more character. So a fits and b is refused.
    dlg.memDesc->setPlainText(QString(descSize - 5, 'x'));
    dlg.memDesc->moveCursor(QTextCursor::End);
    Typed(dlg.memDesc, "\nab");
    EXPECT_EQ(StoredDescription(dlg.memDesc->toPlainText()).size(), descSize);
    EXPECT_EQ(dlg.memDesc->toPlainText(), QString(descSize - 5, 'x') + "\na");
    // Another line break would need four more characters and is dropped.
    Typed(dlg.memDesc, "\n");
    EXPECT_EQ(dlg.memDesc->toPlainText(), QString(descSize - 5, 'x') + "\na");

    TfrmSubjects subjects(*app.ctx, SubjectForm{"Add Subject", false, 4, 2026, "", {2026}});
    EXPECT_EQ(subjects.edtSubject->maxLength(), kSubjectMaxLength);
    // The subject box may be narrower than its stored field but never wider.
    EXPECT_LE(kSubjectMaxLength, FieldSize(TableId::Subjects, "Subject"));
}

TEST(TfrmCategories, OkChecksFocusAndAccepts) {
    LoadedApp app;
    CategoryForm form = NewCategoryForm(*app.ctx);
    TfrmCategories dlg(*app.ctx, form);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Add Category");
    EXPECT_TRUE(dlg.chkMustBeScored->isChecked());
    EXPECT_TRUE(dlg.chkIncWebExp->isChecked());
    EXPECT_FALSE(dlg.chkCompRequired->isChecked() || dlg.chkSubjectLinked->isChecked() ||
                 dlg.chkAnonymous->isChecked());
    EXPECT_EQ(dlg.cmbHotkey->currentIndex(), -1);
    // The hotkey list holds 18 choices and starts with none chosen, which OK must refuse.
    EXPECT_EQ(dlg.cmbHotkey->count(), 18);

    struct Step {
        std::function<void()> typing;
        QString message;
        QWidget* focus;
    };
    // Each step fixes the previous complaint, so OK makes its checks in this order and moves focus
    // to the box at fault. The folder name .. is refused with the folder-characters message.
    const QList<Step> steps = {
        {[] {}, "Please capture a Category Name.", dlg.edtCatName},
        {[&] { dlg.edtCatName->setText("Open"); }, "Please capture a Description.", dlg.memDesc},
        {[&] { dlg.memDesc->setPlainText("Anything\ngoes"); }, "Please capture a Folder Name.",
         dlg.edtFolder},
        {[&] { dlg.edtFolder->setText(".."); }, FolderCharsMessage(), dlg.edtFolder},
        {[&] { dlg.edtFolder->setText("Open"); }, "Please capture an Entry Indicator.",
         dlg.edtEntryIndicator},
        {[&] { dlg.edtEntryIndicator->setText("o"); },
         "Please capture the Maximum entries, for this category, allowed per Competition.", dlg.edtMaxComp},
        {[&] { dlg.edtMaxComp->setText("3"); }, "Please select a Hotkey for this category.", dlg.cmbHotkey},
    };
    for (const Step& s : steps) {
        s.typing();
        dlg.btnOK->click();
        EXPECT_EQ(app.ui.LastMessage(), s.message);
        EXPECT_EQ(dlg.focusWidget(), s.focus) << s.message.toStdString();
        // Refused clicks leave the result Rejected, and the dialog never writes the table itself,
        // as the zero TotalCount shows.
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    Shot(dlg, "category-add");
    EXPECT_EQ(app.ctx->db.categories.TotalCount(), 0);
    dlg.cmbHotkey->setCurrentText("O");
    app.ui.shown.clear();
    dlg.btnOK->click();
    // A valid OK shows no message at all.
    EXPECT_TRUE(app.ui.shown.isEmpty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const CategoryForm accepted = dlg.Form();
    EXPECT_EQ(accepted.desc, "Anything\ngoes");
    EXPECT_EQ(accepted.hotkey, "O");
    // The form keeps the line break as a newline; AppendCategory stores it as <BR>.
    EXPECT_TRUE(AppendCategory(*app.ctx, accepted));
    EXPECT_EQ(app.ctx->db.categories.AsString("Desc"), "Anything<BR>goes");
}

TEST(TfrmCategories, EditShowsTheCategoryWithNameAndFolderLocked) {
    LoadedApp app;
    CategoryForm add = NewCategoryForm(*app.ctx);
    add.catName = "Open";
    add.desc = "Line one\nLine two";
    add.folder = "OpenDir";
    add.entryInd = "o";
    add.hotkey = "O";
    add.maxComp = "3";
    add.anonymous = true;
    ASSERT_TRUE(AppendCategory(*app.ctx, add));

    // CurrentCategoryForm reads the row just appended, giving the edit-mode form.
    TfrmCategories dlg(*app.ctx, CurrentCategoryForm(*app.ctx));
    dlg.show();
    Shot(dlg, "category-edit");
    EXPECT_EQ(dlg.windowTitle(), "View/Edit Category");
    // Name and folder are locked in edit mode, but the entry indicator stays editable.
    EXPECT_FALSE(dlg.edtCatName->isEnabled());
    EXPECT_FALSE(dlg.edtFolder->isEnabled());
    EXPECT_TRUE(dlg.edtEntryIndicator->isEnabled());
    // The stored <BR> comes back as a line break.
    EXPECT_EQ(dlg.memDesc->toPlainText(), "Line one\nLine two");
    EXPECT_EQ(dlg.cmbHotkey->currentText(), "O");
    EXPECT_TRUE(dlg.chkAnonymous->isChecked());
    EXPECT_EQ(dlg.edtMaxComp->text(), "3");
    // Unchanged values pass OK with no message.
    dlg.btnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(app.ui.shown.isEmpty());
}
