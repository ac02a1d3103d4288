/*
 * Checks that the entries and members pages filter and count their rows as their controls change.
 * The fixture creates the tables and seeds two members with different ratings and one entry each,
 * all in one month. Each test builds a page and calls AttachTables before touching anything. It
 * then finds controls by object name, drives them directly, and reads back the count label, the
 * model's header and cell roles, and the filter state shared through the context.
 */
#include "core/CreateTables.h"
#include "core/ListFilters.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"
#include "ui/TableModel.h"
#include "ui/dialogs/TfrmDateRange.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/MembersPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// A control of a page, found by its object name as the user's tools would.
template <class W> W* Control(QWidget& page, const char* name) {
    // findChild searches every descendant, so controls nested in group boxes or layouts are still
    // found. EXPECT_NE rather than ASSERT lets this helper return a value; a missing control
    // records a failure naming it and comes back null.
    W* w = page.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class FilterPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppContext& ctx = *app.ctx;
        // The tables must exist before anything is seeded into them.
        ASSERT_TRUE(CreateMembersDS(ctx));
        ASSERT_TRUE(CreateEntriesDS(ctx));
        ASSERT_TRUE(CreateCategoriesDS(ctx));
        ASSERT_TRUE(CreateCameraDS(ctx));
        // The two members have different ratings so the rating boxes can hide one of them. Only
        // the second member's address has an @ sign, which drives the e-mail warning test.
        AddMember("Abbot", "Ann", "1", "ann.example.com");
        AddMember("O'Brien", "Tom", "M", "tom@example.com");
        // The member numbers 1 and 2 rely on the two members having been given those ids in the
        // order they were added.
        AddEntry(1, "a_a1_One.jpg", "Jo O'Neill", 12);
        AddEntry(2, "a_b1_Two.jpg", "", 14);
        // The filter month is the month both entries are seeded in, so the entries page starts by
        // showing both.
        ctx.state.entryFilter.month = QDate(2018, 3, 1);
        // Ordering by last name then first name puts the first-added member in row 0 of the member
        // grid.
        ctx.db.members.SetOrder("LastName;FirstName", SortDirection::Ascending);
    }

    void AddMember(const QString& last, const QString& first, const QString& rating, const QString& mail) {
        SeedMember(
            app.ctx->db.members,
            {.last = last, .first = first, .entryName = last + " " + first, .rating = rating, .email = mail});
    }

    void AddEntry(int member, const QString& file, const QString& judge, int mark) {
        SeedEntry(app.ctx->db.entries, {.member = member,
                                        .file = file,
                                        .month = QDate(2018, 3, 1),
                                        .title = "T",
                                        .dir = "/p/",
                                        .mark = mark,
                                        .judge = judge});
    }

    TestApp app;
};

TEST_F(FilterPagesTest, EntriesPageFollowsItsControls) {
    // The page is bound to its tables here, and the controls' initial values are only read after
    // that.
    EntriesPage page(*app.ctx);
    page.AttachTables();
    auto* lblEntryCount = Control<QLabel>(page, "lblEntryCount");
    auto* cmbMember = Control<QComboBox>(page, "cmbMember");
    auto* grdEntries = Control<QTableView>(page, "grdEntries");
    // Indexes 0 to 4 map to chkRating1 to chkRating5, and index 5 maps to chkRatingM.
    QCheckBox* chkRating[6];
    for (int i = 0; i < 6; ++i)
        chkRating[i] =
            Control<QCheckBox>(page, i < 5 ? qPrintable(QString("chkRating%1").arg(i + 1)) : "chkRatingM");
    // The month and year boxes start on the filter month set in SetUp.
    EXPECT_EQ(Control<QComboBox>(page, "cmbEntryMonth")->currentIndex(), 2);
    EXPECT_EQ(Control<QComboBox>(page, "cmbEntryYear")->currentText(), "2018");
    EXPECT_EQ(lblEntryCount->text(), "Count: 2");
    EXPECT_EQ(Control<QComboBox>(page, "cmbJudge")->count(), 3);
    EXPECT_EQ(Control<QLineEdit>(page, "edtJudge")->text(), "Jo O'Neill");

    // Picking a single member narrows the count from 2 to 1 and disables every rating box.
    cmbMember->setCurrentText("O'Brien, Tom");
    EXPECT_EQ(lblEntryCount->text(), "Count: 1");
    for (QCheckBox* box : chkRating)
        EXPECT_FALSE(box->isEnabled());
    // Going back to index 0 enables the rating boxes again.
    cmbMember->setCurrentIndex(0);
    EXPECT_TRUE(chkRating[0]->isEnabled());

    // Unchecking the first box hides the member rated 1 and that member's entry, so 1 of the 2
    // entries remains.
    chkRating[0]->setChecked(false);
    EXPECT_EQ(lblEntryCount->text(), "Count: 1");

    // The Score header: bold with an arrow once it orders the list.
    auto* model = static_cast<TableModel*>(grdEntries->model());
    // Before any click the Mark header has no font data. One click makes Mark the sort column, so
    // its header turns bold, gains an arrow icon, and the shared sort direction becomes 1.
    const int mark = model->ColumnOf("Mark");
    EXPECT_FALSE(model->headerData(mark, Qt::Horizontal, Qt::FontRole).isValid());
    Q_EMIT grdEntries->horizontalHeader()->sectionClicked(mark);
    EXPECT_TRUE(model->headerData(mark, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->headerData(mark, Qt::Horizontal, Qt::DecorationRole).isNull());
    EXPECT_EQ(app.ctx->state.entryFilter.sort.dir, 1);
    // The month column does nothing while one month is shown.
    Q_EMIT grdEntries->horizontalHeader()->sectionClicked(0);
    // Column 0 is the month column; with a single month shown, clicking it leaves Mark as the
    // first sort column.
    EXPECT_EQ(app.ctx->state.entryFilter.sort.col1, "Mark");
}

TEST_F(FilterPagesTest, RangeWindowRefusesAndCancelRestores) {
    EntriesPage page(*app.ctx);
    page.AttachTables();
    // The date range window is created as a child of the page, so findChild reaches it without
    // opening it from a control.
    TfrmDateRange& w = *page.findChild<TfrmDateRange*>();
    w.show();
    // The range as it stood when the window opened, kept so it can be compared after Cancel.
    const DateRangeChoice opened = w.Choice();
    // A start of month index 11 and an end of month index 2 in the same year put the end before
    // the start. OK therefore refuses with a message and leaves the window open.
    w.cmbStartMonth->setCurrentIndex(11);
    w.cmbStartYear->setCurrentText("2018");
    w.cmbEndMonth->setCurrentIndex(2);
    w.cmbEndYear->setCurrentText("2018");
    w.btnOKClick();
    EXPECT_EQ(app.ui.LastMessage(), "The To Date may not be less than the From Date");
    EXPECT_TRUE(w.isVisible());
    // Cancel puts back the range the window had when it was shown, discarding the edited one.
    w.btnCancelClick();
    EXPECT_EQ(w.Choice().start, opened.start);
    EXPECT_EQ(w.Choice().end, opened.end);
}

TEST_F(FilterPagesTest, MembersPageColoursDoubtfulEMail) {
    MembersPage page(*app.ctx);
    page.AttachTables();
    EXPECT_EQ(page.lblMemberCount->text(), "Count: 2");
    // The camera picker stays hidden because the fixture seeds no cameras.
    EXPECT_FALSE(page.cmbCameras->isVisibleTo(&page)); // no cameras
    auto* model = static_cast<TableModel*>(page.grdMembers->model());
    // Row 0 is the member whose address lacks an @ sign. It carries WarningRole and a tooltip,
    // while row 1's valid address carries no warning.
    const int mail = model->ColumnOf("EMail");
    EXPECT_TRUE(model->data(model->index(0, mail), TableModel::WarningRole).toBool());
    EXPECT_EQ(model->data(model->index(0, mail), Qt::ToolTipRole).toString(), "Invalid Email address.");
    EXPECT_FALSE(model->data(model->index(1, mail), TableModel::WarningRole).toBool());

    // Index 5 is the M box; unchecking it hides the member rated M, which leaves 1 member.
    page.chkMemRating[5]->setChecked(false); // M
    EXPECT_EQ(page.lblMemberCount->text(), "Count: 1");
}

} // namespace
