/*
 * Tests finding entry photos again after their folders move, and the startup check for missing
 * entry files. A seed helper saves entries with real JPEG files under a base folder. StartUp
 * clears the loaded tables and reruns LoadDataSets, which runs the file check and, when no entry
 * is found, offers relocation. Scripted answers and file picks drive the prompts. The tests check
 * the messages shown, the saved folder values, and base folders derived from a recorded and a
 * found path.
 */
#include "core/EntryRelocation.h"
#include "core/EntryFileCheck.h"
#include "core/LoadDataSets.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
const QString kNoneFound = "None of the entries can be found using their locations in the database.  Do you "
                           "want to correct this now?";
const QString kDone = "Location update performed on all entries.";

// `count` entries with real files under base + "Comps/Mar 2026/Categories/<Open|Mono>/", saved.
void SeedTree(TestApp& app, const QString& base, int count) {
    // Fills the main tables and one member, whose name starts each entry's file name.
    ClubSeed seed(*app.ctx);
    seed.MainTables();
    seed.Member({.last = "Smith", .first = "John"});
    for (int i = 0; i < count; ++i) {
        // Even indices go to Open and odd ones to Mono. For example, i = 1 gives "smith
        // john_m1_Title.jpg" under Mono.
        const QString cat = i % 2 ? "Mono" : "Open";
        seed.Entry({.file = QStringLiteral("smith john_%1%2_Title.jpg").arg(cat.left(1).toLower()).arg(i),
                    .category = cat,
                    .dir = base + "Comps/Mar 2026/Categories/" + cat + "/",
                    .jpeg = i});
    }
    seed.Save();
}

QStringList Folders(const Table& entries) {
    QStringList folders;
    // Folders come in record order, so two lists compare entry by entry.
    for (int r = 0; r < entries.RecordCount(); ++r)
        folders << entries.GetValue(r, "DirLocation").AsString();
    return folders;
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

LoadDataSetsResult StartUp(TestApp& app) {
    // Clearing the in-memory tables makes LoadDataSets read everything from disk, as at a real
    // start.
    for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories})
        app.ctx->db.Get(id).Clear();
    return LoadDataSets(*app.ctx);
}
} // namespace

TEST(EntryRelocation, AMonthMovedAsAWholeTreeIsFoundAgainWithOnePick) {
    TestApp app;
    SeedTree(app, app.Path("old drive/"), 6);
    ASSERT_TRUE(QDir().mkpath(app.Path("new drive/club")));
    ASSERT_TRUE(QDir().rename(app.Path("old drive/Comps"), app.Path("new drive/club/Comps")));
    // The scripted answers are Yes to correct the locations, then OK to the prompt, then the
    // picked file.
    app.ui.Answer(MsgButton::Yes);
    app.ui.Answer(MsgButton::Ok);
    app.ui.Choose(app.Path("new drive/club/Comps/Mar 2026/Categories/Mono/smith john_m1_Title.jpg"));
    ASSERT_EQ(StartUp(app), LoadDataSetsResult::Ready);
    EXPECT_EQ(
        app.ui.Messages(),
        QStringList({kNoneFound,
                     "Please read and follow the following prompts carefully.  An \"Open Dialogue\" will "
                     "now be displayed - Browse to, Select and Open any Entry (photo) which currently is "
                     "in the database.  Click OK to continue.",
                     kDone}));
    EXPECT_EQ(app.ui.lastFileChoice.title,
              "Browse to the new location and Open one of the moved Entries which is currently in the DB");
    EXPECT_EQ(app.ui.lastFileChoice.filter, "JPEG Files|*.jpg|All files|*.*");
    Table saved("Entries");
    saved.Load(TablePath(*app.ctx, TableId::Entries));
    // The saved file on disk, not just the in-memory table, must hold the new folders.
    for (const QString& folder : Folders(saved))
        EXPECT_TRUE(folder.startsWith(app.Path("new drive/club/Comps/Mar 2026/Categories/")))
            << folder.toStdString();
    // Every one of the six entries is found at its new location.
    EXPECT_EQ(CheckEntryFiles(*app.ctx).found, 6);
}

TEST(EntryRelocation, AnsweringNoLeavesTheTableAsItWas) {
    TestApp app;
    SeedTree(app, app.Path("old/"), 3);
    QDir(app.Path("old")).removeRecursively();
    const QByteArray before = Bytes(TablePath(*app.ctx, TableId::Entries));
    app.ui.Answer(MsgButton::No);
    ASSERT_EQ(StartUp(app), LoadDataSetsResult::Ready);
    EXPECT_EQ(app.ui.Messages(), QStringList{kNoneFound});
    // Answering No must not rewrite the entries file, not even to save the same data.
    EXPECT_EQ(Bytes(TablePath(*app.ctx, TableId::Entries)), before);
}

TEST(EntryRelocation, OneFileMissingAtTheNewPlaceChangesNothing) {
    TestApp app;
    SeedTree(app, app.Path("old/"), 40);
    ASSERT_TRUE(QDir().rename(app.Path("old"), app.Path("new")));
    // One file of 40 is missing at the new place, so the whole relocation is called off.
    ASSERT_TRUE(QFile::remove(app.Path("new/Comps/Mar 2026/Categories/Open/smith john_o38_Title.jpg")));
    // The startup check is run first, so the relocation below is started on its own.
    ASSERT_EQ(StartUp(app), LoadDataSetsResult::Ready);
    const QByteArray before = Bytes(TablePath(*app.ctx, TableId::Entries));
    const QStringList folders = Folders(app.ctx->db.entries);
    app.ui.Choose(app.Path("new/Comps/Mar 2026/Categories/Open/smith john_o0_Title.jpg"));
    const RelocationResult r = btnUpdateBaseDirClick(*app.ctx);
    EXPECT_EQ(r.outcome, RelocationOutcome::FilesMissing);
    // The derived bases are reported even though nothing is changed.
    EXPECT_EQ(r.oldBase, app.Path("old/"));
    EXPECT_EQ(r.newBase, app.Path("new/"));
    EXPECT_EQ(app.ui.LastMessage(), "1 Files could not be found in the new location.");
    // Neither the in-memory folders nor the saved file are changed.
    EXPECT_EQ(Folders(app.ctx->db.entries), folders);
    EXPECT_EQ(Bytes(TablePath(*app.ctx, TableId::Entries)), before);
}

TEST(EntryRelocation, RefusalsNameTheirReason) {
    TestApp app;
    SeedTree(app, app.Path("pics/"), 2);
    ASSERT_EQ(StartUp(app), LoadDataSetsResult::Ready);
    // The copy has the same content as a seeded entry but a name and place no entry has.
    QFile::copy(app.Path("pics/Comps/Mar 2026/Categories/Open/smith john_o0_Title.jpg"),
                app.Path("other.jpg"));
    struct Case {
        QString picked;
        RelocationOutcome outcome;
        QString message;
    };
    for (const Case& c : {
             Case{app.Path("other.jpg"), RelocationOutcome::NotFound,
                  "The selected Entry could not be found amongst the entries currently in the database."},
             Case{app.Path("pics/Comps/Mar 2026/Categories/Open/SMITH JOHN_O0_TITLE.JPG"),
                  RelocationOutcome::SameBase,
                  "The new Base Directory is equal to the current Base Directory - the action will be "
                  "cancelled."},
             Case{QString(), RelocationOutcome::Cancelled, QString()},
         }) {
        SCOPED_TRACE(c.picked.toStdString());
        // Clearing the shown list makes LastMessage belong to this case alone.
        app.ui.shown.clear();
        app.ui.Choose(c.picked);
        EXPECT_EQ(RelocateEntries(*app.ctx).outcome, c.outcome);
        EXPECT_EQ(app.ui.LastMessage(), c.message);
    }
}

TEST(EntryRelocation, BaseFoldersAreWhatRemainsOnceTheCommonTailIsTakenOff) {
    struct Case {
        QString recorded, found, oldBase, newBase;
    };
    for (const Case& c : {
             // The shared tail "Comps/Mar/Categories/Open" is removed, leaving "/mnt/old/" and
             // "/media/usb/"; the found path lacks a trailing slash but its base still gets one.
             Case{"/mnt/old/Comps/Mar/Categories/Open/", "/media/usb/Comps/Mar/Categories/Open", "/mnt/old/",
                  "/media/usb/"},
             Case{"C:\\Club\\Mar 2018\\Categories\\Open\\", "/home/sec/Club/Mar 2018/Categories/Open", "C:\\",
                  "/home/sec/"},
             Case{"/a/Open/", "/b/Mono", "/a/Open/", "/b/Mono/"},
             Case{"/old/Open/", "Open", "/old/", ""},
         }) {
        SCOPED_TRACE(c.recorded.toStdString());
        const BaseFolders b = DeriveBaseFolders(c.recorded, c.found);
        EXPECT_EQ(b.oldBase, c.oldBase);
        EXPECT_EQ(b.newBase, c.newBase);
    }
}

TEST(EntryRelocation, FoldersRecordedOnWindowsMoveToThisSystem) {
    TestApp app;
    ClubSeed seed(*app.ctx);
    seed.MainTables();
    seed.Member({.last = "Lee", .first = "Ann"});
    // Folders recorded with Windows separators and a drive letter.
    seed.Entry({.file = "a.jpg", .dir = "C:\\Club\\Mar 2018\\Categories\\Open\\"});
    seed.Entry({.file = "b.jpg", .dir = "C:\\Club\\Apr 2018\\Categories\\Open\\"});
    seed.Save();
    for (const QString& f : {"Club/Mar 2018/Categories/Open/a.jpg", "Club/Apr 2018/Categories/Open/b.jpg"}) {
        QDir().mkpath(QFileInfo(app.Path("home/" + f)).path());
        WriteTestJpeg(app.Path("home/" + f));
    }
    // One pick relocates both entries, since they share the base "C:\".
    app.ui.Choose(app.Path("home/Club/Mar 2018/Categories/Open/a.jpg"));
    EXPECT_EQ(RelocateEntries(*app.ctx).outcome, RelocationOutcome::Done);
    // The new folders use this system's separators and end with a slash.
    EXPECT_EQ(Folders(app.ctx->db.entries), QStringList({app.Path("home/Club/Mar 2018/Categories/Open/"),
                                                         app.Path("home/Club/Apr 2018/Categories/Open/")}));
}

TEST(EntryFileCheck, ListsEveryMissingFileAndCountsAtStartUp) {
    TestApp app;
    SeedTree(app, app.Path("pics/"), 25);
    const QString open = app.Path("pics/Comps/Mar 2026/Categories/Open/");
    // Removes two of the 13 Open files; the rest stay present.
    QFile::remove(open + "smith john_o4_Title.jpg");
    QFile::remove(open + "smith john_o10_Title.jpg");
    ASSERT_EQ(StartUp(app), LoadDataSetsResult::Ready);
    const QString list = app.Path("Files in DB but not found locally.txt");
    EXPECT_EQ(
        app.ui.Messages(),
        QStringList{"2 Entries could not be found using their locations in the database. Detail saved in: " +
                    list});
    // Progress is shown as status text while the check runs.
    EXPECT_TRUE(app.ui.statuses.contains("Checking if all Entries exist - 40% complete."));
    EXPECT_TRUE(app.ui.statuses.contains("Checking if all Entries exist - 80% complete."));
    EXPECT_TRUE(app.ui.statuses.contains("Checking if all Entries exist - 100% complete."));
    QStringList lines = QString::fromUtf8(Bytes(list)).split('\n');
    // The detail file starts with a heading and a blank line; the paths follow in no set order, so
    // they are sorted before comparing.
    EXPECT_EQ(lines.mid(0, 2), QStringList({"Location(s) as per database entry(ies)", ""}));
    lines = lines.mid(2);
    lines.removeAll(QString());
    lines.sort();
    EXPECT_EQ(lines, QStringList({open + "smith john_o10_Title.jpg", open + "smith john_o4_Title.jpg"}));

    // One missing: the singular text.
    WriteTestJpeg(open + "smith john_o4_Title.jpg");
    app.ui.shown.clear();
    ASSERT_EQ(StartUp(app), LoadDataSetsResult::Ready);
    EXPECT_EQ(app.ui.Messages(),
              QStringList{"1 Entry could not be found using its location in the database. Detail saved in: " +
                          list});
}
