#include "db/CreateTables.h"
#include "db/ListFilters.h"
#include "support/TempWorkFolder.h"
#include "ui/EntriesPage.h"
#include "ui/MembersPage.h"
#include "ui/TableModel.h"
#include "ui/TfrmDateRange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class FilterPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppContext& ctx = *app.ctx;
        ASSERT_TRUE(CreateMembersDS(ctx));
        ASSERT_TRUE(CreateEntriesDS(ctx));
        ASSERT_TRUE(CreateCategoriesDS(ctx));
        ASSERT_TRUE(CreateCameraDS(ctx));
        AddMember("Abbot", "Ann", "1", "ann.example.com");
        AddMember("O'Brien", "Tom", "M", "tom@example.com");
        AddEntry(1, "a_a1_One.jpg", "Jo O'Neill", 12);
        AddEntry(2, "a_b1_Two.jpg", "", 14);
        ctx.state.entryFilter.month = QDate(2018, 3, 1);
        ctx.db.members.SetOrder("LastName;FirstName", SortDirection::Ascending);
    }

    void AddMember(const QString& last, const QString& first, const QString& rating, const QString& mail) {
        Table& t = app.ctx->db.members;
        t.Append();
        t.SetValue("LastName", last);
        t.SetValue("FirstName", first);
        t.SetValue("EntryName", last + " " + first);
        t.SetValue("Rating", rating);
        t.SetValue("MembershipPD", "Yes");
        t.SetValue("Committee", "No");
        t.SetValue("EMail", mail);
        t.Post();
    }

    void AddEntry(int member, const QString& file, const QString& judge, int mark) {
        Table& t = app.ctx->db.entries;
        t.Append();
        t.SetValue("MemberID", member);
        t.SetValue("CompDate", QDate(2018, 3, 1));
        t.SetValue("FileName", file);
        t.SetValue("DirLocation", "/p/");
        t.SetValue("Title", "T");
        t.SetValue("Category", "Open");
        t.SetValue("Judge", judge);
        t.SetValue("Mark", mark);
        t.Post();
    }

    TestApp app;
};

TEST_F(FilterPagesTest, EntriesPageFollowsItsControls) {
    EntriesPage page(*app.ctx);
    page.AttachTables();
    EXPECT_EQ(page.cmbEntryMonth->currentIndex(), 2);
    EXPECT_EQ(page.cmbEntryYear->currentText(), "2018");
    EXPECT_EQ(page.lblEntryCount->text(), "Count: 2");
    EXPECT_EQ(page.cmbJudge->count(), 3);
    EXPECT_EQ(page.edtJudge->text(), "Jo O'Neill");

    page.cmbMember->setCurrentText("O'Brien, Tom");
    EXPECT_EQ(page.lblEntryCount->text(), "Count: 1");
    for (QCheckBox* box : page.chkRating)
        EXPECT_FALSE(box->isEnabled());
    page.cmbMember->setCurrentIndex(0);
    EXPECT_TRUE(page.chkRating[0]->isEnabled());

    page.chkRating[0]->setChecked(false);
    EXPECT_EQ(page.lblEntryCount->text(), "Count: 1");

    // The Score header: bold with an arrow once it orders the list.
    auto* model = static_cast<TableModel*>(page.grdEntries->model());
    const int mark = model->ColumnOf("Mark");
    EXPECT_FALSE(model->headerData(mark, Qt::Horizontal, Qt::FontRole).isValid());
    Q_EMIT page.grdEntries->horizontalHeader()->sectionClicked(mark);
    EXPECT_TRUE(model->headerData(mark, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->headerData(mark, Qt::Horizontal, Qt::DecorationRole).isNull());
    EXPECT_EQ(app.ctx->state.entryFilter.sort.dir, 1);
    // The month column does nothing while one month is shown.
    Q_EMIT page.grdEntries->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(app.ctx->state.entryFilter.sort.col1, "Mark");
}

TEST_F(FilterPagesTest, RangeWindowRefusesAndCancelRestores) {
    EntriesPage page(*app.ctx);
    page.AttachTables();
    TfrmDateRange& w = *page.frmDateRange;
    w.show();
    const DateRangeChoice opened = w.Choice();
    w.cmbStartMonth->setCurrentIndex(11);
    w.cmbStartYear->setCurrentText("2018");
    w.cmbEndMonth->setCurrentIndex(2);
    w.cmbEndYear->setCurrentText("2018");
    w.btnOKClick();
    EXPECT_EQ(app.ui.LastMessage(), "The To Date may not be less than the From Date");
    EXPECT_TRUE(w.isVisible());
    w.btnCancelClick();
    EXPECT_EQ(w.Choice().start, opened.start);
    EXPECT_EQ(w.Choice().end, opened.end);
}

TEST_F(FilterPagesTest, MembersPageColoursDoubtfulEMail) {
    MembersPage page(*app.ctx);
    page.AttachTables();
    EXPECT_EQ(page.lblMemberCount->text(), "Count: 2");
    EXPECT_FALSE(page.cmbCameras->isVisibleTo(&page)); // no cameras
    auto* model = static_cast<TableModel*>(page.grdMembers->model());
    const int mail = model->ColumnOf("EMail");
    EXPECT_TRUE(model->data(model->index(0, mail), TableModel::WarningRole).toBool());
    EXPECT_EQ(model->data(model->index(0, mail), Qt::ToolTipRole).toString(), "Invalid Email address.");
    EXPECT_FALSE(model->data(model->index(1, mail), TableModel::WarningRole).toBool());

    page.chkMemRating[5]->setChecked(false); // M
    EXPECT_EQ(page.lblMemberCount->text(), "Count: 1");
}

} // namespace
