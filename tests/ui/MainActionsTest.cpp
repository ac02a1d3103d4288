/*
 * Checks that the main window's entry and member buttons run their operations, save the tables to
 * disk, and refresh the counts on both pages. MainWindowApp builds the window over saved tables
 * and attaches the pages itself. The scripted Ui's answers are queued before each click to reply
 * to confirmation questions. Click requires the named button to exist and be enabled. OnDisk
 * reloads the Entries file to show what was actually saved.
 */
#include "core/CreateTables.h"
#include "core/TablePaths.h"
#include "support/ClubSeed.h"
#include "support/QtPrinters.h"
#include "support/TempWorkFolder.h"
#include "ui/dialogs/TfrmMembers.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/MembersPage.h"
#include "ui/main/TfrmMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// The main window over a March with two members and three scored entries, one of them flagged; the
// start-up timer never runs, so the test attaches the tables as the start-up would.
struct MainWindowApp : TestApp {
    MainWindowApp() {
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                           TableId::Cameras, TableId::Salons, TableId::SalonMembers})
            EXPECT_TRUE(CreateTableDS(*ctx, id));
        // Both members get rating 1, and the first member holds two of the three entries.
        ann = AddMember("Abbot", "Ann");
        bob = AddMember("Brown", "Bob");
        AddEntry(ann, "a_a1_One.jpg", 28, "Yes");
        AddEntry(ann, "a_a1_Two.jpg", 26, "");
        AddEntry(bob, "b_a1_Three.jpg", 25, "");
        // The tables are saved before the window is built, so the window and OnDisk read the same
        // files.
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                           TableId::Cameras, TableId::Salons, TableId::SalonMembers})
            ctx->db.Get(id).Save(TablePath(*ctx, id));
        ctx->state.entryFilter.month = QDate(2026, 3, 1);
        ctx->db.members.SetOrder("LastName;FirstName", SortDirection::Ascending);
        main = std::make_unique<TfrmMain>(*ctx, nullptr);
        main->membersPage()->AttachTables();
        main->entriesPage()->AttachTables();
        // Click asserts that a button is enabled, so the central widget is enabled here; no
        // start-up step runs to do it.
        main->centralWidget()->setEnabled(true);
    }
    qint64 AddMember(const QString& last, const QString& first) {
        return SeedMember(ctx->db.members, {.last = last, .first = first, .rating = "1"});
    }
    void AddEntry(qint64 member, const QString& file, int mark, const QString& flagged) {
        SeedEntry(ctx->db.entries, {.member = member,
                                    .file = file,
                                    .title = "T",
                                    .dir = Path(""),
                                    .mark = mark,
                                    .flagged = flagged});
    }
    void Click(const char* name) {
        auto* b = main->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        // ASSERT inside a void helper only returns from the helper, so the calling test carries on
        // after a failure.
        ASSERT_TRUE(b->isEnabled()) << name;
        b->click();
    }
    // One field of every entry on disk, in EntryID order.
    QStringList OnDisk(const QString& field) {
        // A fresh Table read from the file reflects what the buttons saved rather than the
        // in-memory table. Ordering by EntryID gives a fixed order to compare against.
        Table t("Entries");
        t.Load(TablePath(*ctx, TableId::Entries));
        t.SetOrder("EntryID", SortDirection::Ascending);
        QStringList values;
        for (int r = 0; r < t.RecordCount(); ++r)
            values << t.GetValue(r, field).AsString();
        return values;
    }
    qint64 ann = 0;
    qint64 bob = 0;
    std::unique_ptr<TfrmMain> main;
};
} // namespace

TEST(MainActions, EntryButtonsReachTheirOperationsAndRefreshTheList) {
    MainWindowApp app;
    EntriesPage* page = app.main->entriesPage();
    EXPECT_EQ(page->findChild<QLabel*>("lblFlaggedCount")->text(), "Flagged: 1");

    // The Yes answers the flag removal question. The one flagged entry loses its flag on disk and
    // the label drops to 0.
    app.ui.Answer(MsgButton::Yes);
    app.Click("btnRemoveFlags");
    EXPECT_TRUE(app.ui.Saw("Flags Removal performed on all entries."));
    EXPECT_EQ(app.OnDisk("Flagged"), (QStringList{"", "", ""}));
    EXPECT_EQ(page->findChild<QLabel*>("lblFlaggedCount")->text(), "Flagged: 0");

    // Winners ranks the marks 28, 26 and 25 into positions 1, 2 and 3, which here coincide with
    // EntryID order, and then shows a report.
    app.Click("btnWinners");
    EXPECT_EQ(app.OnDisk("MonthPos"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(app.ui.shown.last().kind, "report");

    app.ui.Answer(MsgButton::Yes);
    // Reset clears every position but leaves all 3 entries listed.
    app.Click("btnResetWinners");
    EXPECT_EQ(app.OnDisk("MonthPos"), (QStringList{"", "", ""}));
    EXPECT_EQ(page->findChild<QLabel*>("lblEntryCount")->text(), "Count: 3");

    // A picture of the entries page is saved only when this environment variable names a folder.
    const QString dir = qEnvironmentVariable("ARVELLE_SNAPSHOTS");
    if (!dir.isEmpty()) {
        app.main->resize(1200, 700);
        app.main->findChild<QTabWidget*>("pcMain")->setCurrentIndex(1);
        app.main->grab().save(dir + "/main-entries.png");
    }
}

TEST(MainActions, MemberDeleteReachesTheCascadeAndRefreshesBothLists) {
    MainWindowApp app;
    MembersPage* members = app.main->membersPage();
    EntriesPage* entries = app.main->entriesPage();
    EXPECT_EQ(members->lblMemberCount->text(), "Count: 2");
    // Locate makes the first-added member current, and the delete button acts on the current
    // member.
    ASSERT_TRUE(app.ctx->db.members.Locate({{"MemberID", app.ann}}));

    // After the deletion only the second member's entry remains on disk, and both the member count
    // and the entry count fall to 1.
    app.ui.Answer(MsgButton::Yes);
    app.Click("btnDelMem");
    EXPECT_TRUE(app.ui.Saw("Ann Abbot was successfully deleted."));
    EXPECT_EQ(app.OnDisk("MemberID"), (QStringList{QString::number(app.bob)}));
    EXPECT_EQ(members->lblMemberCount->text(), "Count: 1");
    EXPECT_EQ(entries->findChild<QLabel*>("lblEntryCount")->text(), "Count: 1");
}

TEST(MainActions, MemberAddOpensTheDialogAndRefreshesTheList) {
    MainWindowApp app;
    // The dialog is modal, so click() does not return until it closes. This zero-delay timer fires
    // inside the dialog's event loop, fills in the names and presses OK.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TfrmMembers*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->edtLastName->setText("Carter");
        dlg->edtFirstName->setText("Cy");
        dlg->btnOK->click();
    });
    app.Click("btnAddMem");
    EXPECT_EQ(app.main->membersPage()->lblMemberCount->text(), "Count: 3");
    // The new member must be in the saved Members file as well as in the list.
    Table saved("Members");
    saved.Load(TablePath(*app.ctx, TableId::Members));
    EXPECT_TRUE(saved.Locate({{"LastName", "Carter"}}));
}
