/*
 * Runs the demo command from start to finish: it creates a demo month, adds its pictures, scores
 * every entry through simulated viewer keys, and works out the winners. It then checks that a
 * second demo is refused in the same folder and that bad arguments print the usage text.
 */
#include "cli/CliRunner.h"
#include "db/Table.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The demo month as a secretary would rehearse it: made, added, scored from the viewer's keys, winners.
TEST(CliDemo, TheDemoMonthIsAddedScoredByViewerKeysAndWinnersWorkedOut) {
    QTemporaryDir dir;
    const QString demo = dir.path() + "/Club Demo";
    // The demo folder does not exist before this call; the demo command creates it along with the
    // month's picture folder.
    const CliRun made = RunCli({"demo", "--month", "2026-03", demo});
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();
    const QString pictures = demo + "/Demo Entries 2026-03/";
    EXPECT_EQ(made.lines, QStringList({"Demo month: 2026-03", "Work folder: " + demo + "/",
                                       "Entries: 18 in " + pictures}));

    // RunCliIn runs the program inside the demo folder; --yes answers the add-entries
    // confirmation.
    const CliRun added = RunCliIn(demo, {"--yes", "add-entries", "--month", "2026-03", pictures});
    ASSERT_EQ(added.exitCode, 0) << added.out.toStdString();
    EXPECT_TRUE(added.lines.contains("Added: 18")) << added.out.toStdString();

    // Each entry: a two-digit score, PageDown to save it (the award box shows), PageDown to the next.
    QStringList keys = {"view", "--month", "2026-03", "--presentation"};
    // Scores run from 10 to 27 and are typed one digit at a time, for example i = 17 gives "27",
    // sent as the keys "2" and "7".
    for (int i = 0; i < 18; ++i) {
        const QString score = QString::number(10 + i);
        keys << score.left(1) << score.mid(1) << "PageDown"
             << "PageDown";
    }
    keys << "Escape";
    const CliRun viewed = RunCliIn(demo, keys);
    ASSERT_EQ(viewed.exitCode, 0) << viewed.out.toStdString();
    // One "Award box:" line per entry shows that every entry was saved by the first PageDown.
    EXPECT_EQ(viewed.lines.filter("Award box:").size(), 18) << viewed.out.toStdString();
    EXPECT_TRUE(viewed.lines.filter("File not found").isEmpty());

    Table entries("Entries");
    entries.Load(demo + "/db_entries.cds");
    ASSERT_EQ(entries.TotalCount(), 18);
    QList<int> marks;
    // The marks are sorted before comparing, so the test checks that each score from 10 to 27 was
    // stored once, whatever order the viewer shows the entries in.
    for (entries.First(); !entries.Eof(); entries.Next())
        marks << entries.AsInt("Mark");
    std::sort(marks.begin(), marks.end());
    QList<int> expected;
    for (int i = 0; i < 18; ++i)
        expected << 10 + i;
    EXPECT_EQ(marks, expected);

    const CliRun winners = RunCliIn(demo, {"--yes", "winners", "--month", "2026-03"});
    EXPECT_EQ(winners.exitCode, 0) << winners.out.toStdString();

    // A second demo in the same folder is refused and changes nothing.
    const CliRun again = RunCli({"demo", demo});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.out.contains("already holds club files")) << again.out.toStdString();
    EXPECT_EQ(QDir(pictures + "Categories").exists(), true);
}

TEST(CliDemo, WrongUsage) {
    QTemporaryDir dir;
    // A missing folder, an invalid month 13 and two folders are all wrong usage, which exits 2
    // with the usage line.
    for (const QStringList& args :
         {QStringList{"demo"}, QStringList{"demo", "--month", "2026-13", dir.path()},
          QStringList{"demo", "a", "b"}}) {
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.contains("usage: arvelle-cli demo [--month YYYY-MM] FOLDER"))
            << r.out.toStdString();
    }
}
