#include "MemberTestFixture.h"

#include "admin/MemberDelete.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {
void AddCamera(MemberApp& app, qint64 memberId, const QString& make) {
    Table& c = app.ctx->db.cameras;
    c.Append();
    c.SetValue("MemberID", memberId);
    c.SetValue("Make", make);
    c.SetValue("Model", "X1");
    c.SetValue("UsedCnt", 1);
    c.Post();
    c.Save(TablePath(*app.ctx, TableId::Cameras));
}

void AddSalonResult(MemberApp& app, qint64 memberId) {
    Table& s = app.ctx->db.salonMembers;
    s.Append();
    s.SetValue("SalonID", 1);
    s.SetValue("SalName", "Alpha");
    s.SetValue("SalDate", QDate(2025, 6, 1));
    s.SetValue("MemberID", memberId);
    s.SetValue("MemName", "x");
    s.Post();
    s.Save(TablePath(*app.ctx, TableId::SalonMembers));
}

int RowsOnDisk(MemberApp& app, TableId id, qint64 memberId) {
    Table t(TableName(id));
    t.Load(TablePath(*app.ctx, id));
    t.SetFilter(Predicate::Eq("MemberID", memberId));
    return t.RecordCount();
}
} // namespace

TEST(MemberDelete, EmptyListAndNoAnswerDeleteNothing) {
    MemberApp app;
    EXPECT_FALSE(DeleteMember(*app.ctx));
    EXPECT_EQ(app.ui.LastMessage(), "No members to Delete.");

    const qint64 anna = app.AddRow("Smith", "Anna");
    app.SelectMember(anna);
    EXPECT_FALSE(DeleteMember(*app.ctx)); // the default button is No
    EXPECT_EQ(app.ui.shown.last().text, "Are you sure you want to delete member: Anna Smith?");
    EXPECT_EQ(app.ui.shown.last().caption, "Confirm Delete");
    EXPECT_EQ(app.ui.shown.last().defaultButton, MsgButton::No);
    EXPECT_EQ(app.ctx->db.members.TotalCount(), 1);
}

TEST(MemberDelete, CascadeRemovesCamerasSalonResultsEntriesAndFiles) {
    MemberApp app;
    const qint64 anna = app.AddRow("Smith", "Anna");
    const qint64 bob = app.AddRow("Jones", "Bob");
    const qint64 cy = app.AddRow("Adams", "Cy");
    AddCamera(app, anna, "Canon");
    AddCamera(app, bob, "Nikon");
    AddSalonResult(app, anna);
    AddSalonResult(app, bob);
    const QString file = app.MakeImage("anna1.jpg");
    app.AddEntry(anna, app.dir.path(), "anna1.jpg");
    app.AddEntry(bob, app.dir.path(), "bob1.jpg");
    // The entry list shows only Bob's entry; it stays so.
    app.ctx->db.entries.SetFilter(Predicate::Eq("MemberID", bob));

    int cameraRefreshes = 0;
    MemberListHooks hooks;
    hooks.refreshCameraPickList = [&] { ++cameraRefreshes; };
    app.SelectMember(anna); // order: Adams, Jones, Smith
    app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(DeleteMember(*app.ctx, hooks));
    EXPECT_EQ(app.ui.shown[0].text, "Anna Smith has competition entries linked to him/her.  Are you sure you "
                                    "still want to delete member: Anna Smith?");
    EXPECT_EQ(app.ui.LastMessage(), "Anna Smith was successfully deleted.");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(RowsOnDisk(app, TableId::Cameras, anna), 0);
    EXPECT_EQ(RowsOnDisk(app, TableId::Cameras, bob), 1);
    EXPECT_EQ(RowsOnDisk(app, TableId::SalonMembers, anna), 0);
    EXPECT_EQ(RowsOnDisk(app, TableId::SalonMembers, bob), 1);
    EXPECT_EQ(RowsOnDisk(app, TableId::Entries, anna), 0);
    EXPECT_EQ(RowsOnDisk(app, TableId::Entries, bob), 1);
    EXPECT_EQ(RowsOnDisk(app, TableId::Members, anna), 0);
    EXPECT_EQ(cameraRefreshes, 1);
    EXPECT_EQ(app.ctx->db.entries.RecordCount(), 1);
    // The member at the same position (the last) is current: Jones.
    EXPECT_EQ(app.ctx->db.members.AsInt("MemberID"), bob);
    EXPECT_EQ(MemberCountText(*app.ctx), "Count: 2");
    (void)cy;
}

TEST(MemberDelete, ReadOnlyImageFilesAreReportedWhileTheirRowsGo) {
    MemberApp app;
    const qint64 anna = app.AddRow("Smith", "Anna");
    const QString kept = app.MakeImage("kept.jpg");
    const QString gone = app.MakeImage("gone.jpg");
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    app.AddEntry(anna, app.dir.path() + "/", "kept.jpg");
    app.AddEntry(anna, app.dir.path(), "gone.jpg");
    app.AddEntry(anna, app.dir.path(), "never-there.jpg");
    app.SelectMember(anna);
    app.ui.Answer(MsgButton::Yes);
    app.ui.Answer(MsgButton::Ok);
    ASSERT_TRUE(DeleteMember(*app.ctx));

    ASSERT_EQ(app.ui.shown.last().kind, "report");
    EXPECT_EQ(app.ui.shown.last().caption, "Entries which could not be deleted");
    const QString heading =
        "Anna Smith was deleted although 1 of his/her Competition Entries could not be deleted - "
        "please refer to the detail below:";
    EXPECT_EQ(app.ui.shown.last().text, heading);
    const QString keptPath = QDir::toNativeSeparators(kept);
    EXPECT_EQ(app.ui.shown.last().lines, QStringList({"• " + keptPath}));
    EXPECT_EQ(app.ui.clipboard, heading + "\r\n\r\n• " + keptPath);
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_EQ(RowsOnDisk(app, TableId::Entries, anna), 0);
    EXPECT_EQ(app.ctx->db.members.TotalCount(), 0);
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(MemberDelete, UndeletableFilesAreReportedToo) {
    MemberApp app;
    const qint64 anna = app.AddRow("Smith", "Anna");
    const QString file = app.MakeImage("locked.jpg");
    app.AddEntry(anna, app.dir.path(), "locked.jpg");
    MemberListHooks hooks;
    hooks.removeFile = [](const QString&) { return false; }; // e.g. an immutable file
    app.SelectMember(anna);
    app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(DeleteMember(*app.ctx, hooks));
    EXPECT_EQ(app.ui.shown.last().lines, QStringList({"• " + QDir::toNativeSeparators(file)}));
    EXPECT_EQ(RowsOnDisk(app, TableId::Entries, anna), 0);
}

TEST(MemberDelete, ImmutableFileOnDisk) {
    MemberApp app;
    const QString file = app.MakeImage("immutable.jpg");
    if (QProcess::execute("chattr", {"+i", file}) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    EXPECT_FALSE(RemoveEntryImageFile(file));
    EXPECT_TRUE(QFile::exists(file));
    QProcess::execute("chattr", {"-i", file});
    EXPECT_TRUE(RemoveEntryImageFile(file));
    EXPECT_FALSE(QFile::exists(file));
}

TEST(MemberDelete, FailureShowsItsMessageAndLogs) {
    MemberApp app;
    const qint64 anna = app.AddRow("Smith", "Anna");
    app.AddEntry(anna, app.dir.path(), "a.jpg");
    // The entries file cannot be written: its folder is gone.
    app.ctx->settings.DBEntriesPath = app.Path("gone/db_entries.cds");
    app.ctx->db.entries.Save(app.Path("db_entries.cds"));
    app.SelectMember(anna);
    app.ui.Answer(MsgButton::Yes);
    EXPECT_FALSE(DeleteMember(*app.ctx));
    EXPECT_EQ(app.ui.LastMessage(), "An error occured while trying to delete member: Anna Smith.");
    QFile log(app.ctx->log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(log.readAll())
            .contains("btnDelMemClick - An error occured while trying to delete member with entries linked: "
                      "Anna Smith - "));
}
