/*
 * Drives the subjects page and its category and subject dialogs on a fixture that holds two
 * categories and two subjects. Dialogs open modally. Each test therefore queues its dialog actions
 * with WhenOpen before clicking the button that opens the dialog, and the queued timer then runs
 * inside the dialog's event loop. Checks read grid cells through the view's model and compare them
 * with the table's index name and current record.
 */
#include "ui/main/SubjectsPage.h"
#include "admin/CategoryEditing.h"
#include "admin/SubjectEditing.h"
#include "core/LoadDataSets.h"
#include "support/TempWorkFolder.h"
#include "ui/dialogs/TfrmCategories.h"
#include "ui/dialogs/TfrmSubjects.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Saves a picture only when ARVELLE_SHOT_DIR is set, so ordinary runs write no files.
void Shot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("ARVELLE_SHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + "/" + name + ".png");
}

// Runs `act` on the next modal dialog of type T once it is open.
template <typename T> void WhenOpen(std::function<void(T&)> act) {
    // A zero-delay timer fires only once an event loop runs, which after the button click is the
    // modal dialog's own loop. The lambda then polls up to 100 times, processing events between
    // tries, until the dialog is the active modal widget.
    QTimer::singleShot(0, [act] {
        for (int i = 0; i < 100; ++i) {
            if (auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget())) {
                act(*dlg);
                return;
            }
            QApplication::processEvents();
        }
        // A non-fatal failure, since this runs inside a timer callback rather than the test body.
        ADD_FAILURE() << "no dialog opened";
    });
}

// Fixture with the data sets loaded and saved and categories ordered by name ascending. Subjects
// are ordered by completion date descending. It adds categories Set and Open and the 2026 subjects
// Doors (April) and Windows (May).
struct PageApp : TestApp {
    PageApp() {
        // Answers Ok to any message raised while loading; the shown-message record is cleared at
        // the end so tests see only their own messages.
        ui.Answer(MsgButton::Ok);
        LoadDataSets(*ctx);
        SaveMainTables(*ctx);
        ctx->db.categories.SetOrder("CatName", SortDirection::Ascending);
        ctx->db.subjects.SetOrder("CompDate", SortDirection::Descending);
        for (auto [name, ind, key] : {std::tuple{"Set", "s", "S"}, std::tuple{"Open", "o", "O"}}) {
            CategoryForm f = NewCategoryForm(*ctx);
            f.catName = name;
            f.desc = QString(name) + " images";
            f.folder = name;
            f.entryInd = ind;
            f.hotkey = key;
            f.maxComp = "2";
            AppendCategory(*ctx, f);
        }
        for (int m : {4, 5}) {
            SubjectForm f = NewSubjectForm(*ctx);
            f.month = m;
            f.year = 2026;
            f.subject = m == 4 ? "Doors" : "Windows";
            AppendSubject(*ctx, f);
        }
        ui.shown.clear();
    }
};

// Reads a cell's display text through the grid's model, as the view shows it.
QString Cell(QTableView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}
} // namespace

TEST(SubjectsPage, ShowsBothListsInTheirOrdersAndSortsOnHeaderClicks) {
    PageApp app;
    SubjectsPage page(*app.ctx);
    page.resize(900, 600);
    page.AttachTables();
    page.show();
    Shot(page, "subjects-page");
    ASSERT_EQ(page.grdCategories->model()->rowCount(), 2);
    // Open sorts before Set by name, and the descending date order puts May 2026 first and April's
    // Doors in row 1.
    EXPECT_EQ(Cell(page.grdCategories, 0, 0), "Open");
    EXPECT_EQ(Cell(page.grdSubjects, 0, 0), "May 2026");
    EXPECT_EQ(Cell(page.grdSubjects, 1, 1), "Doors");

    // Hotkey column: ascending, then a second click turns it round.
    page.grdCategories->horizontalHeader()->sectionClicked(3);
    // Clicking the Hotkey column orders by Hotkey with CatName after it, ascending; O sorts before
    // S, so Open stays first.
    EXPECT_EQ(app.ctx->db.categories.IndexName(), "Hotkey;CatName__IdxA");
    EXPECT_EQ(Cell(page.grdCategories, 0, 0), "Open");
    // A second click on the same column turns the order to descending, which puts Set (S) first.
    page.grdCategories->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(app.ctx->db.categories.IndexName(), "Hotkey;CatName__IdxD");
    EXPECT_EQ(Cell(page.grdCategories, 0, 0), "Set");
    EXPECT_EQ(page.grdCategories->horizontalHeader()->sortIndicatorSection(), 3);
    // Qt's "ascending" indicator is the up arrow that marks a descending list here.
    EXPECT_EQ(page.grdCategories->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    // Only the sorted column's header is bold, so the name column is no longer bold.
    EXPECT_FALSE(
        page.grdCategories->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    Shot(page, "subjects-page-sorted");
    EXPECT_TRUE(
        page.grdCategories->model()->headerData(3, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

    // The subjects grid sorts on its own; ordering by Subject ascending puts Doors before Windows.
    page.grdSubjects->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(app.ctx->db.subjects.IndexName(), "Subject;CompDate__IdxA");
    EXPECT_EQ(Cell(page.grdSubjects, 0, 1), "Doors");

    // Selecting a row makes it the table's current row.
    page.grdCategories->selectRow(1);
    // Under the descending hotkey order row 1 is Open, so selecting the row moved the table's
    // cursor there.
    EXPECT_EQ(app.ctx->db.categories.AsString("CatName"), "Open");
}

TEST(SubjectsPage, AddCategoryThroughTheDialogRefusesThenSaves) {
    PageApp app;
    SubjectsPage page(*app.ctx);
    page.AttachTables();
    page.show();
    // The page starts sorted by Hotkey; adding a category is expected to put the order back on
    // CatName, as checked below.
    page.grdCategories->horizontalHeader()->sectionClicked(3);
    int changes = 0;
    QObject::connect(&page, &SubjectsPage::categoriesChanged, [&changes] { ++changes; });
    // Queued before the click, because btnAddCategory does not return until the modal dialog
    // closes.
    WhenOpen<TfrmCategories>([&](TfrmCategories& dlg) {
        // OPEN is refused against the existing Open, so the name check ignores letter case.
        dlg.edtCatName->setText("OPEN");
        dlg.memDesc->setPlainText("Nature");
        dlg.btnOK->click(); // refused: the name is in use
        dlg.edtCatName->setText("Nature");
        dlg.edtFolder->setText("Nature");
        dlg.edtEntryIndicator->setText("n");
        dlg.edtMaxComp->setText("1");
        dlg.cmbHotkey->setCurrentText("N");
        dlg.btnOK->click();
    });
    page.btnAddCategory->click();
    EXPECT_EQ(app.ui.Messages(),
              QStringList(
                  {"The entered Category Name is already in use - please enter a different Category Name."}));
    // categoriesChanged fired once, for the saved category only, not for the refused OK.
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(page.grdCategories->model()->rowCount(), 3);
    // With the order back on CatName, Nature sorts before Open and Set and becomes the current row
    // 0.
    EXPECT_EQ(Cell(page.grdCategories, 0, 0), "Nature");
    EXPECT_EQ(page.CategoryOrder().FieldList(), "CatName");
    EXPECT_EQ(app.ctx->db.categories.AsString("CatName"), "Nature");
    EXPECT_EQ(page.grdCategories->currentIndex().row(), 0);

    // Cancelled: nothing changes.
    WhenOpen<TfrmCategories>([](TfrmCategories& dlg) { dlg.btnCancel->click(); });
    // Opening the edit dialog and cancelling it emits no categoriesChanged.
    page.btnEditCategory->click();
    EXPECT_EQ(changes, 1);
}

TEST(SubjectsPage, AddAndEditSubjectThroughTheDialog) {
    PageApp app;
    SubjectsPage page(*app.ctx);
    page.AttachTables();
    page.show();
    WhenOpen<TfrmSubjects>([&](TfrmSubjects& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Add Subject");
        EXPECT_EQ(dlg.focusWidget(), dlg.edtSubject); // typing and Enter work at once
        // The month box starts at index 5, the month after the newest subject (May); index 3 is
        // April.
        EXPECT_EQ(dlg.cmbMonth->currentIndex(), 5);   // June, after May
        EXPECT_EQ(dlg.cmbYear->currentText(), "2026");
        dlg.cmbMonth->setCurrentIndex(3);
        dlg.edtSubject->setText("Gates");
        // April 2026 already holds Doors, so the first OK is refused with a message and focus
        // moves to the month box.
        dlg.btnOK->click(); // April has its subject already
        EXPECT_EQ(dlg.focusWidget(), dlg.cmbMonth);
        dlg.cmbMonth->setCurrentIndex(5);
        Shot(dlg, "subject-add");
        dlg.btnOK->click();
    });
    page.btnAddSubject->click();
    EXPECT_EQ(app.ui.Messages(), QStringList({"A subject for the selected date already exists."}));
    ASSERT_EQ(page.grdSubjects->model()->rowCount(), 3);
    // June 2026 is the newest date, so Gates sorts to row 0 under the descending date order.
    EXPECT_EQ(Cell(page.grdSubjects, 0, 1), "Gates");

    WhenOpen<TfrmSubjects>([&](TfrmSubjects& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "View/Edit Subject");
        // In edit mode the month and year are locked; only the subject text can change.
        EXPECT_FALSE(dlg.cmbMonth->isEnabled());
        EXPECT_FALSE(dlg.cmbYear->isEnabled());
        EXPECT_EQ(dlg.edtSubject->text(), "Gates");
        dlg.edtSubject->setText(" Fences ");
        dlg.btnOK->click();
    });
    page.btnEditSubject->click();
    EXPECT_EQ(Cell(page.grdSubjects, 0, 0), "Jun 2026");
    // The padded " Fences " shows without its spaces, so the text is trimmed before saving.
    EXPECT_EQ(Cell(page.grdSubjects, 0, 1), "Fences");
}
