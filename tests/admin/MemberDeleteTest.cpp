/*
 * Tests DeleteMember, which deletes the current member after confirmation together with that
 * member's cameras, salon results and competition entries, saves the tables and disposes of each
 * entry's image file. A file goes to the trash through the trashFile hook; when that refuses, it
 * is moved into "Deleted Entries" under the work folder, and a file neither can take stays where
 * it is and is listed in a report. Results are checked both in memory and by reloading the saved
 * table files, and the final message, report, clipboard and log are compared word for word.
 */
#include "MemberTestFixture.h"

#include "admin/EntryFileTrash.h"
#include "admin/MemberDelete.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>

namespace {
void AddCamera(MemberApp& app, qint64 memberId, const QString& make) {
    // The cameras table is saved at once, so the row is on disk where RowsOnDisk looks for it
    // afterwards.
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
    // Every salon result gets the same salon fields; only the member differs.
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

// Stands in for the desktop's trash, so that no test touches the user's own.
MemberListHooks FolderTrash(MemberApp& app) {
    MemberListHooks hooks;
    // Creates Trash/ under the test folder and renames the file into it; returning false on either
    // failure sends the file on to the folder fallback, as the later tests show.
    hooks.trashFile = [dir = app.Path("Trash/")](const QString& path) {
        return QDir().mkpath(dir) && QFile::rename(path, dir + QFileInfo(path).fileName());
    };
    return hooks;
}

QString LogText(MemberApp& app) {
    QFile log(app.ctx->log.TodaysFile());
    // Gives an empty string when today's log file is missing, so a contains() check simply fails.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

int RowsOnDisk(MemberApp& app, TableId id, qint64 memberId) {
    // Reads a separate Table from the saved file instead of the app's in-memory one, so only
    // changes that were written out are counted.
    Table t(TableName(id));
    t.Load(TablePath(*app.ctx, id));
    t.SetFilter(Predicate::Eq("MemberID", memberId));
    return t.RecordCount();
}
} // namespace

TEST(MemberDelete, EmptyListAndNoAnswerDeleteNothing) {
    MemberApp app;
    // Nothing to delete: it returns false after a message and asks no question.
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
    // Anna and Bob each get a camera, a salon result and entries with image files; Cy has none and
    // only shifts list positions.
    const qint64 anna = app.AddRow("Smith", "Anna");
    const qint64 bob = app.AddRow("Jones", "Bob");
    const qint64 cy = app.AddRow("Adams", "Cy");
    AddCamera(app, anna, "Canon");
    AddCamera(app, bob, "Nikon");
    AddSalonResult(app, anna);
    AddSalonResult(app, bob);
    const QString file = app.MakeImage("anna1.jpg");
    app.AddEntry(anna, app.dir.path(), "anna1.jpg");
    for (const QString name : {"anna2.jpg", "anna3.jpg"}) {
        app.MakeImage(name);
        app.AddEntry(anna, app.dir.path(), name);
    }
    const QString bobsFile = app.MakeImage("bob1.jpg");
    app.AddEntry(bob, app.dir.path(), "bob1.jpg");
    // The entry list shows only Bob's entry; it stays so.
    app.ctx->db.entries.SetFilter(Predicate::Eq("MemberID", bob));

    // Counts calls to the camera pick-list hook; one deletion should refresh it once.
    int cameraRefreshes = 0;
    MemberListHooks hooks = FolderTrash(app);
    hooks.refreshCameraPickList = [&] { ++cameraRefreshes; };
    app.SelectMember(anna); // order: Adams, Jones, Smith
    // This single Yes answers the question warning about linked entries.
    app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(DeleteMember(*app.ctx, hooks));
    EXPECT_EQ(app.ui.shown[0].text, "Anna Smith has competition entries linked to him/her.  Are you sure you "
                                    "still want to delete member: Anna Smith?");
    // The photographs are not lost: they wait in the trash.
    EXPECT_EQ(app.ui.LastMessage(),
              "Anna Smith was successfully deleted. 3 entry files were moved to the Trash.");
    // Anna's file left its folder and is in the test trash, while Bob's file is untouched.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(app.Path("Trash/anna1.jpg")));
    EXPECT_TRUE(QFile::exists(app.Path("Trash/anna3.jpg")));
    EXPECT_TRUE(QFile::exists(bobsFile));
    // On disk, every table has lost Anna's rows and kept Bob's.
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
    // Adams and Jones remain.
    EXPECT_EQ(MemberCountText(*app.ctx), "Count: 2");
    (void)cy;
}

TEST(MemberDelete, ReadOnlyImageFilesAreReportedWhileTheirRowsGo) {
    MemberApp app;
    const qint64 anna = app.AddRow("Smith", "Anna");
    const QString kept = app.MakeImage("kept.jpg");
    const QString gone = app.MakeImage("gone.jpg");
    // kept.jpg becomes read-only for owner and group.
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // The folder is given both with and without a trailing slash; "never-there.jpg" has no file,
    // and it is neither counted nor reported.
    app.AddEntry(anna, app.dir.path() + "/", "kept.jpg");
    app.AddEntry(anna, app.dir.path(), "gone.jpg");
    app.AddEntry(anna, app.dir.path(), "never-there.jpg");
    app.SelectMember(anna);
    app.ui.Answer(MsgButton::Yes);
    // Yes confirms the deletion and Ok dismisses the report.
    app.ui.Answer(MsgButton::Ok);
    ASSERT_TRUE(DeleteMember(*app.ctx, FolderTrash(app)));

    ASSERT_EQ(app.ui.shown.last().kind, "report");
    EXPECT_EQ(app.ui.shown.last().caption, "Entries which could not be deleted");
    const QString heading =
        "Anna Smith was deleted although 1 of his/her Competition Entries could not be deleted - "
        "please refer to the detail below:";
    EXPECT_EQ(app.ui.shown.last().text, heading);
    const QString keptPath = QDir::toNativeSeparators(kept);
    const QString moved = "1 entry file was moved to the Trash.";
    EXPECT_EQ(app.ui.shown.last().lines, QStringList({"• " + keptPath, moved}));
    // The clipboard holds the heading, a blank line and each report line, joined with CRLF.
    EXPECT_EQ(app.ui.clipboard, heading + "\r\n\r\n• " + keptPath + "\r\n" + moved);
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_TRUE(QFile::exists(app.Path("Trash/gone.jpg")));
    // The entry rows are gone even though one file stayed.
    EXPECT_EQ(RowsOnDisk(app, TableId::Entries, anna), 0);
    EXPECT_EQ(app.ctx->db.members.TotalCount(), 0);
    // Gives the owner write permission on the file again.
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Without a trash the files go into "Deleted Entries" of the work folder; a name already there is never
// replaced.
TEST(MemberDelete, WithoutATrashFilesGoToTheDeletedEntriesFolder) {
    MemberApp app;
    const qint64 anna = app.AddRow("Smith", "Anna");
    QDir().mkpath(app.Path("a"));
    QDir().mkpath(app.Path("b"));
    app.MakeImage("a/sunset.jpg");
    app.MakeImage("b/sunset.jpg");
    // Both entries point to files named sunset.jpg, and Deleted Entries already holds a file of
    // that name.
    app.AddEntry(anna, app.Path("a"), "sunset.jpg");
    app.AddEntry(anna, app.Path("b"), "sunset.jpg");
    QDir().mkpath(app.Path("Deleted Entries"));
    QFile earlier(app.Path("Deleted Entries/sunset.jpg"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    MemberListHooks hooks;
    // The trash always refuses, so both files go to the folder.
    hooks.trashFile = [](const QString&) { return false; };
    app.SelectMember(anna);
    app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(DeleteMember(*app.ctx, hooks));

    // The message shows the folder with native separators and a trailing separator.
    const QString folder = QDir::toNativeSeparators(app.Path("Deleted Entries/"));
    EXPECT_EQ(app.ui.LastMessage(), "Anna Smith was successfully deleted. 2 entry files were moved to the "
                                    "folder \"" +
                                        folder + "\".");
    EXPECT_FALSE(QFile::exists(app.Path("a/sunset.jpg")));
    EXPECT_FALSE(QFile::exists(app.Path("b/sunset.jpg")));
    // Numbering begins at (2): the first move finds sunset.jpg taken, the second finds "sunset
    // (2).jpg" taken too.
    EXPECT_TRUE(QFile::exists(app.Path("Deleted Entries/sunset (2).jpg")));
    EXPECT_TRUE(QFile::exists(app.Path("Deleted Entries/sunset (3).jpg")));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    // The earlier file's contents are unchanged.
    EXPECT_EQ(earlier.readAll(), "earlier");
    EXPECT_TRUE(LogText(app).contains("btnDelMemClick - No trash available: 2 entry files were moved"));
}

// Neither the trash nor the folder takes the file: it stays where it was and is listed.
TEST(MemberDelete, FilesThatCannotBeMovedAreReported) {
    MemberApp app;
    const qint64 anna = app.AddRow("Smith", "Anna");
    const QString file = app.MakeImage("locked.jpg");
    app.AddEntry(anna, app.dir.path(), "locked.jpg");
    QFile blocker(app.Path("Deleted Entries")); // a file where the folder would go
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MemberListHooks hooks;
    // The trash refuses as well, so the file has nowhere to go.
    hooks.trashFile = [](const QString&) { return false; };
    app.SelectMember(anna);
    app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(DeleteMember(*app.ctx, hooks));
    EXPECT_EQ(app.ui.shown.last().lines, QStringList({"• " + QDir::toNativeSeparators(file)}));
    EXPECT_TRUE(QFile::exists(file));
    // The row is removed although the file stays.
    EXPECT_EQ(RowsOnDisk(app, TableId::Entries, anna), 0);
}

// No trash folder can be made. Some Qt versions then move the file into "files" under the current folder
// and report success; the file must stay where it was and the move count as failed.
TEST(MemberDelete, NoTrashFolderLeavesTheFileWhereItWas) {
    MemberApp app;
    // Only when the test folder shares a volume with home does a broken data folder leave no trash
    // that could take the file.
    if (QStorageInfo(app.dir.path()) != QStorageInfo(QDir::homePath()))
        GTEST_SKIP() << "a trash on the temporary folder's own volume could take the file";
    const QString file = app.MakeImage("a.jpg");
    ASSERT_TRUE(QDir().mkpath(app.Path("cwd")));
    const QString oldCurrent = QDir::currentPath();
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    // A path under /dev/null cannot be a folder, so no trash folder can be made there.
    qputenv("XDG_DATA_HOME", "/dev/null/no trash");
    // The current folder is set to an empty folder, so a file moved into a relative "files" folder
    // would appear inside it.
    QDir::setCurrent(app.Path("cwd"));
    const bool trashed = MoveToDesktopTrash(file);
    // The current folder and the environment are restored before any check runs.
    QDir::setCurrent(oldCurrent);
    if (hadDataHome)
        qputenv("XDG_DATA_HOME", oldDataHome);
    else
        qunsetenv("XDG_DATA_HOME");

    EXPECT_FALSE(trashed);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(QDir(app.Path("cwd")).isEmpty());
}

TEST(MemberDelete, ImmutableFileOnDisk) {
    MemberApp app;
    const QString file = app.MakeImage("immutable.jpg");
    // QProcess::execute gives nonzero both when chattr fails and when it cannot be started; either
    // way the test is skipped.
    if (QProcess::execute("chattr", {"+i", file}) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    // Uses the work folder root and a trash that always refuses, so Dispose can only move the file
    // to the folder or keep it.
    EntryFileTrash trash(app.Path(""), [](const QString&) { return false; });
    EXPECT_EQ(trash.Dispose(file), EntryFileTrash::Fate::Kept);
    EXPECT_TRUE(QFile::exists(file));
    QProcess::execute("chattr", {"-i", file});
    // With the flag cleared, the same call moves the file into Deleted Entries.
    EXPECT_EQ(trash.Dispose(file), EntryFileTrash::Fate::MovedToFolder);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(app.Path("Deleted Entries/immutable.jpg")));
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
    // The entries cannot be saved, so the call returns false, shows the error and logs it.
    EXPECT_FALSE(DeleteMember(*app.ctx));
    EXPECT_EQ(app.ui.LastMessage(), "An error occured while trying to delete member: Anna Smith.");
    QFile log(app.ctx->log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Only the start of the log line is compared; the error detail after it is not.
    EXPECT_TRUE(
        QString::fromUtf8(log.readAll())
            .contains("btnDelMemClick - An error occured while trying to delete member with entries linked: "
                      "Anna Smith - "));
}
