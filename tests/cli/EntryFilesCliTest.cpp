/*
 * Seeds three entries under one folder, then moves that folder and removes a picture. It checks
 * that "check-entries" counts the files it finds at their stored paths, and that "relocate" moves
 * the stored paths to the new folder once every file is found there.
 */
#include "cli/CliRunner.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(EntryFilesCli, CheckEntriesCountsAndRelocateFollowsAMovedTree) {
    TestApp app;
    ClubSeed seed(*app.ctx);
    seed.MainTables();
    seed.Member({.last = "Smith", .first = "John"});
    // Entries e0.jpg, e1.jpg and e2.jpg, all stored under old/Mar/Categories/Open/.
    for (int i = 0; i < 3; ++i)
        seed.Entry({.file = QStringLiteral("e%1.jpg").arg(i),
                    .dir = app.Path("old/Mar/Categories/Open/"),
                    .jpeg = i});
    seed.Save();
    const QString dir = app.dir.path();

    CliRun r = RunCliIn(dir, {"check-entries"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines, QStringList{"3 of 3 entries found."});

    // After the rename none of the stored paths match, so the count is 0 of 3 and the details go
    // to a text file in the work folder.
    ASSERT_TRUE(QDir().rename(app.Path("old"), app.Path("new")));
    QFile::remove(app.Path("new/Mar/Categories/Open/e2.jpg"));
    r = RunCliIn(dir, {"check-entries"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.lines,
              QStringList({"0 of 3 entries found.",
                           "3 Entries could not be found using their locations in the database. Detail "
                           "saved in: " +
                               app.Path("Files in DB but not found locally.txt")}));

    // e2.jpg is still missing from the new folder, so relocate reports one file and exits 1.
    r = RunCliIn(dir, {"relocate", app.Path("new/Mar/Categories/Open/e0.jpg")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.lines, QStringList{"1 Files could not be found in the new location."});

    // Once the missing file is put back, relocate updates every entry and a fresh check finds all
    // three.
    WriteTestJpeg(app.Path("new/Mar/Categories/Open/e2.jpg"));
    r = RunCliIn(dir, {"relocate", app.Path("new/Mar/Categories/Open/e0.jpg")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines, QStringList{"Location update performed on all entries."});
    EXPECT_EQ(RunCliIn(dir, {"check-entries"}).lines, QStringList{"3 of 3 entries found."});
    // relocate without a file path is wrong usage.
    EXPECT_EQ(RunCliIn(dir, {"relocate"}).exitCode, 2);
}
