/*
 * Checks how the table file paths kept in the settings are stored, resolved and used across
 * starts. Each test builds a TestApp work folder and runs Start to load settings and tables and
 * save them. It then changes the settings file or the files on disk, and starts a fresh TestApp
 * from copies of those files. File contents are compared by MD5 before and after, so each test
 * shows which files a save or a start wrote and which it left untouched.
 */
#include "db/TablePaths.h"
#include "core/SettingsFile.h"
#include "core/SettingsImport.h"
#include "core/StartupLoading.h"
#include "db/LoadDataSets.h"
#include "db/TableDefs.h"
#include "support/TempWorkFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
// Returns an empty array when the file cannot be opened, so a missing file never matches the
// 16-byte checksum of a real one.
QByteArray Md5(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5);
}

// Creates the parent folders first. A failed open leaves only this helper through ASSERT_TRUE, not
// the calling test, though gtest still marks the test as failed.
void Put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Appends and posts one member row with fixed values; only the last name and the entry name built
// from it differ between calls.
void AddMember(Table& t, const QString& last) {
    t.Append();
    t.SetValue("LastName", last);
    t.SetValue("FirstName", "Ann");
    t.SetValue("EntryName", last.toLower() + " ann");
    t.SetValue("Rating", "3");
    t.SetValue("MembershipPD", "Yes");
    t.SetValue("Committee", "No");
    t.Post();
}

// A members file of another club with one member, at `path`.
void WriteMembersFile(const QString& path, const QString& last) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    Table members("Members");
    members.Define(TableFields(TableId::Members));
    AddMember(members, last);
    members.Save(path);
}

// Counts rows by loading the file into a fresh table named for the id, apart from the app's open
// tables.
int RowsIn(const QString& path, TableId id) {
    Table t(TableName(id));
    t.Load(path);
    return t.TotalCount();
}

// A start: settings, then the tables (OK on the missing-tables question), then start-up's save.
void Start(TestApp& app) {
    LoadSettings(*app.ctx);
    LoadDataSetsOptions options;
    options.checkEntriesAtStartup = false;
    // Supplies the reset that LoadDataSets may run for tables it cannot find; the missing-drive
    // test depends on it.
    options.resetTablePaths = [&app] { ResetTablePathsToDefaults(*app.ctx); };
    ASSERT_EQ(LoadDataSets(*app.ctx, options), LoadDataSetsResult::Ready);
    SaveMainTables(*app.ctx);
}

void AddMemberAndSave(TestApp& app, const QString& last) {
    AddMember(app.ctx->db.members, last);
    // Saves to whatever path TablePath gives at this moment, so a test can tell which file a
    // settings change really redirected writes to.
    app.ctx->db.members.Save(TablePath(*app.ctx, TableId::Members));
}
} // namespace

// Paths inside the work folder are stored relative to it, and all others are stored unchanged.
// Every stored text must resolve back to the original path. "Arvelle2" shares the work folder's
// text prefix but is a different folder, so it stays absolute.
TEST(TablePathSetting, RelativeInsideTheWorkFolderAndAsItIsElsewhere) {
    const QString work = QStringLiteral("/home/sec/Arvelle/");
    struct Case {
        const char* path;
        const char* stored;
    };
    for (const Case& c : {Case{"/home/sec/Arvelle/db_members.cds", "db_members.cds"},
                          Case{"/home/sec/Arvelle/old/db_members.cds", "old/db_members.cds"},
                          Case{"/home/sec/Arvelle2/db_members.cds", "/home/sec/Arvelle2/db_members.cds"},
                          Case{"/home/sec/db_members.cds", "/home/sec/db_members.cds"},
                          Case{"/mnt/nas/club/db_members.cds", "/mnt/nas/club/db_members.cds"},
                          Case{"C:\\Users\\Public\\Documents\\Arvelle\\db_members.cds",
                               "C:\\Users\\Public\\Documents\\Arvelle\\db_members.cds"}}) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(TablePathSettingText(work, path), QString::fromUtf8(c.stored)) << c.path;
        EXPECT_EQ(ResolveTablePath(work, QString::fromUtf8(c.stored)), path) << c.path;
    }
    // A stored ".." is resolved away: the work folder's parent plus "shared".
    EXPECT_EQ(ResolveTablePath(work, QStringLiteral("../shared/db_entries.cds")),
              QStringLiteral("/home/sec/shared/db_entries.cds"));
}

TEST(TablePaths, ChangedPathTakesEffectOnlyAtTheNextStart) {
    TestApp app;
    Start(app);
    QTemporaryDir otherClub;
    const QString other = otherClub.path() + QStringLiteral("/db_members.cds");
    WriteMembersFile(other, QStringLiteral("Other"));
    const QByteArray otherBefore = Md5(other);

    // Browsing to the other club's file and saving the settings, then adding a member.
    Settings page = app.ctx->settings;
    page.DBMembersPath = other;
    ASSERT_TRUE(SaveApplicationSettings(*app.ctx, page, false));
    // The new path has only been saved in the settings, so this member still goes to the default
    // file and the other club's file keeps its checksum.
    AddMemberAndSave(app, QStringLiteral("Ours"));
    EXPECT_EQ(Md5(other), otherBefore);
    EXPECT_EQ(RowsIn(DefaultTablePath(*app.ctx, TableId::Members), TableId::Members), 1);

    // The next start uses the saved path.
    TestApp next;
    // A fresh TestApp reading a copy of the settings file is the next start; loading the settings
    // alone is enough to show the new path.
    QFile::copy(SettingsFilePath(*app.ctx), SettingsFilePath(*next.ctx));
    LoadSettings(*next.ctx);
    EXPECT_EQ(TablePath(*next.ctx, TableId::Members), other);
}

TEST(TablePaths, ImportedWindowsPathMakesNoFileHereNorInTheCurrentFolder) {
    TestApp app;
    Start(app);
    const QString windowsPath = QStringLiteral("C:\\Users\\Public\\Documents\\Arvelle\\db_members.cds");
    const QString source = app.Path(QStringLiteral("import/Arvelle.ini"));
    Put(source, "[General]\nDBMembersPath=" + windowsPath.toUtf8() + "\n");
    // The Yes answer and the chosen file are set up before ImportSettings runs, since it asks for
    // them while running.
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(source);
    ASSERT_EQ(ImportSettings(*app.ctx), 1);
    AddMemberAndSave(app, QStringLiteral("Ours"));
    EXPECT_EQ(RowsIn(DefaultTablePath(*app.ctx, TableId::Members), TableId::Members), 1);
    // Neither the Windows path itself nor the same text taken as relative to the work folder may
    // have been created.
    EXPECT_FALSE(QFile::exists(windowsPath));
    EXPECT_FALSE(QFile::exists(app.Path(windowsPath)));
    // A path of another system names nothing here: it is never looked for in the current folder.
    TestApp next;
    QFile::copy(SettingsFilePath(*app.ctx), SettingsFilePath(*next.ctx));
    LoadSettings(*next.ctx);
    EXPECT_TRUE(QDir::isAbsolutePath(TablePath(*next.ctx, TableId::Members)));
    EXPECT_FALSE(TablePath(*next.ctx, TableId::Members).startsWith(QDir::currentPath()));
}

TEST(TablePaths, ResetAfterAMissingDriveLoadsTheReadableTablesOfTheWorkFolder) {
    TestApp app;
    Start(app);
    AddMemberAndSave(app, QStringLiteral("Kept"));
    const QString members = DefaultTablePath(*app.ctx, TableId::Members);
    const QByteArray before = Md5(members);
    // The four main tables pointed at a drive that is not mounted; the entries file here is damaged.
    Put(SettingsFilePath(*app.ctx), "[General]\nDBMembersPath=/media/nodrive/db_members.cds\n"
                                    "DBEntriesPath=/media/nodrive/db_entries.cds\n"
                                    "DBSubjectsPath=/media/nodrive/db_subjects.cds\n"
                                    "DBCategoriesPath=/media/nodrive/db_categories.cds\n");
    Put(DefaultTablePath(*app.ctx, TableId::Entries), "not a table");

    TestApp next;
    // Every file of the first folder, settings included, is copied so the next start sees the
    // unmounted-drive paths and the damaged entries file.
    for (const QString& name : QDir(app.dir.path()).entryList(QDir::Files))
        QFile::copy(app.Path(name), next.Path(name));
    // Start answers the missing-tables question with a reset to the defaults. The members file
    // must then be read, not rewritten, so its checksum stays the same.
    Start(next);
    EXPECT_EQ(next.ctx->db.members.TotalCount(), 1);
    EXPECT_EQ(Md5(next.Path(QStringLiteral("db_members.cds"))), before);
    EXPECT_EQ(TablePath(*next.ctx, TableId::Members), next.Path(QStringLiteral("db_members.cds")));
    // Only the unreadable file was replaced, and it was kept aside first.
    EXPECT_EQ(next.ctx->db.entries.TotalCount(), 0);
    // The kept copy lies in the work folder under a name matching this pattern, and there is
    // exactly one.
    EXPECT_EQ(QDir(next.dir.path()).entryList({QStringLiteral("db_entries.cds.*.damaged")}).size(), 1);
    // The settings file must still exist and be readable after the reset.
    EXPECT_TRUE(QFile(SettingsFilePath(*next.ctx)).open(QIODevice::ReadOnly));
}

TEST(TablePaths, CopiedWorkFolderChangesOnlyItsOwnFiles) {
    TestApp original;
    Start(original);
    // Saving the settings writes the default paths into the settings file. Being inside the work
    // folder, they are stored relative, which is what lets the copy resolve them to its own
    // folder.
    ASSERT_TRUE(SaveApplicationSettings(*original.ctx, original.ctx->settings, false));
    AddMemberAndSave(original, QStringLiteral("First"));
    QStringList files = QDir(original.dir.path()).entryList(QDir::Files);
    QMap<QString, QByteArray> sums;
    for (const QString& name : files)
        if (name.endsWith(QLatin1String(".cds")))
            sums[name] = Md5(original.Path(name));
    // Pins how many table files the start and save left; each of them is checked again after the
    // copy has saved.
    ASSERT_EQ(sums.size(), 7);

    TestApp copy;
    for (const QString& name : files)
        QFile::copy(original.Path(name), copy.Path(name));
    Start(copy);
    AddMemberAndSave(copy, QStringLiteral("Second"));
    // Each table path of the copy resolves inside the copy's own folder, never the original's.
    for (TableId id : kAllTables)
        EXPECT_EQ(TablePath(*copy.ctx, id), copy.Path(TableFileName(id)));
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        EXPECT_EQ(Md5(original.Path(it.key())), it.value()) << it.key().toStdString();
    EXPECT_EQ(RowsIn(copy.Path(QStringLiteral("db_members.cds")), TableId::Members), 2);
}

TEST(TablePaths, APathNamingSomethingOtherThanATableIsLeftAsItIs) {
    TestApp app;
    Start(app);
    const QString document = app.Path(QStringLiteral("letters/minutes.docx"));
    Put(document, "PK\x03\x04 the minutes of the last meeting");
    const QString target = app.Path(QStringLiteral("elsewhere/db_members.cds"));
    WriteMembersFile(target, QStringLiteral("Target"));
    const QString link = app.Path(QStringLiteral("linked/db_members.cds"));
    QDir().mkpath(QFileInfo(link).absolutePath());
    // A symbolic link to another club's real members file; following it on save would change the
    // target.
    ASSERT_TRUE(QFile::link(target, link));
    const QString fifo = app.Path(QStringLiteral("pipe.cds"));
    // A named pipe, neither a regular file nor a link; opening it for reading would wait for a
    // writer.
    ASSERT_EQ(mkfifo(fifo.toUtf8().constData(), 0600), 0);
    const QByteArray documentBefore = Md5(document);
    const QByteArray targetBefore = Md5(target);

    for (const QString& path : {document, link, fifo}) {
        TestApp next;
        // Only .cds files are copied, and the pipe is skipped, so each new folder gets the tables
        // but not the pipe.
        for (const QString& name : QDir(app.dir.path()).entryList(QDir::Files))
            if (name.endsWith(QLatin1String(".cds")) && name != QLatin1String("pipe.cds"))
                QFile::copy(app.Path(name), next.Path(name));
        // Members and Cameras both point at the path under test.
        Put(SettingsFilePath(*next.ctx),
            "[General]\nDBMembersPath=" + path.toUtf8() + "\nDBCamerasPath=" + path.toUtf8() + "\n");
        LoadSettings(*next.ctx);
        // Loading still ends with Ready but leaves the members table empty. Every save must then
        // throw TableError rather than write through the path.
        ASSERT_EQ(LoadDataSets(*next.ctx), LoadDataSetsResult::Ready) << path.toStdString();
        EXPECT_EQ(next.ctx->db.members.TotalCount(), 0);
        EXPECT_THROW(SaveMainTables(*next.ctx), TableError);
        EXPECT_THROW(AddMemberAndSave(next, QStringLiteral("Ours")), TableError);
        EXPECT_EQ(Md5(document), documentBefore);
        EXPECT_EQ(Md5(target), targetBefore);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
        // No damaged copy was made beside the path either, so nothing there was renamed or moved
        // aside.
        EXPECT_TRUE(QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*.damaged")}).isEmpty());
    }
}
