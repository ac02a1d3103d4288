// judges: the kept judge panel set and printed from the command line, and used by view after a restart.
#include "cli/CliRunner.h"
#include "core/CompetitionMonth.h"
#include "core/LoadDataSets.h"
#include "core/TablePaths.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// March 2026: entries 1 and 2 of Ann Lee (rated "1") with real pictures, unscored; entry 3 a title of 38
// characters with its repeat suffix.
struct JudgesClub {
    // Every CLI run is a separate process that reads the work folder, so the seeded member and
    // entries are saved to their tables at the end, before any test calls Run.
    JudgesClub() {
        AppContext& ctx = *app.ctx;
        ClubSeed seed(ctx);
        seed.MainTables();
        seed.Member({.last = "Lee", .first = "Ann", .entryName = "Ann Lee", .rating = "1"});
        // The folder must exist before the entries that point into it are seeded.
        QDir().mkpath(app.Path("photos"));
        // Entry 3's title is 36 'T' characters plus "_2", so 38 characters in all, as the struct
        // comment says.
        for (int n = 1; n <= 3; ++n)
            seed.Entry({.file = QString("E%1.jpg").arg(n),
                        .title = n == 3 ? QString(36, 'T') + "_2" : QString("Photo %1").arg(n),
                        .dir = app.Path("photos/"),
                        .jpeg = n});
        SaveMainTables(ctx);
    }
    // Each call is a fresh run in the test's folder, so whatever a later run prints can only come
    // from what an earlier run kept.
    CliRun Run(const QStringList& args) const { return RunCliIn(app.dir.path(), args); }
    // Reads one field of entry `id` as the club's context holds it after a run.
    Value Stored(qint64 id, const QString& field) const { return StoredEntryValue(*app.ctx, id, field); }
    TestApp app;
};
} // namespace

TEST(CliJudges, SetsThePanelAsTheSetUpDoesAndPrintsIt) {
    JudgesClub club;
    // With nothing kept yet, one unnamed judge and averaging are printed.
    const CliRun none = club.Run({"judges"});
    ASSERT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.lines, (QStringList{"Judge 1: <unnamed>", "Scores averaged"}));

    // The names are split at commas and trimmed, so " Bob Marsh " prints as "Bob Marsh". The
    // weights 40, 30 and 30 add up to 100.
    const CliRun set =
        club.Run({"judges", "Ann Lee, Bob Marsh ,Cy Dunn", "--weights", "40,30,30", "--month", "2026-03"});
    ASSERT_EQ(set.exitCode, 0) << set.out.toStdString();
    const QStringList printed{"Judge 1: Ann Lee (40%)", "Judge 2: Bob Marsh (30%)", "Judge 3: Cy Dunn (30%)",
                              "Scores averaged", "Kept for: " + MonthYearText(QDate(2026, 3, 1))};
    EXPECT_EQ(set.lines, printed);
    // A bare "judges" in a new run prints the same five lines, which shows the panel was kept.
    EXPECT_EQ(club.Run({"judges"}).lines, printed);

    // Adding hides the weights; equal ones are kept for a later switch to averaging.
    const CliRun adding = club.Run({"judges", "A,B,C", "--adding", "--month", "2026-03"});
    ASSERT_EQ(adding.exitCode, 0);
    EXPECT_EQ(adding.lines.value(3), "Scores added");
    const CliRun averaged = club.Run({"judges", "--averaged"});
    ASSERT_EQ(averaged.exitCode, 0) << averaged.out.toStdString();
    // The three equal weights are shown again as 34, 33 and 33 percent, which keeps the total at
    // 100.
    EXPECT_EQ(averaged.lines.value(0), "Judge 1: A (34%)");
}

TEST(CliJudges, RefusesWhatTheSetUpRefuses) {
    JudgesClub club;
    struct Case {
        QStringList args;
        int exitCode;
        QString last;
    };
    // Exit code 1 is for refusals made by the panel checks, and the message they print is
    // compared. Exit code 2 is for arguments refused before those checks run: eight names, a
    // 31-character name, two names with one weight, both modes at once, or weights without names.
    const Case cases[] = {
        {{"judges", "A,B", "--weights", "50,40"},
         1,
         "The total of the weights of the judges must be equal to 100."},
        {{"judges", "A,B", "--weights", "0,100"}, 1, "Please enter a Weight for Judge 1."},
        {{"judges", "A,,C"}, 1, "Please enter a Name for Judge 2."},
        {{"judges", "A,B,C,D,E,F,G,H"}, 2, ""},
        {{"judges", QString(31, 'n')}, 2, ""},
        {{"judges", "A,B", "--weights", "50"}, 2, ""},
        {{"judges", "A", "--adding", "--averaged"}, 2, ""},
        {{"judges", "--weights", "100"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = club.Run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString();
        // An empty `last` means only the exit code is checked for that case.
        if (!c.last.isEmpty())
            EXPECT_EQ(r.lines.value(r.lines.size() - 1), c.last);
    }
    // Nothing was kept.
    EXPECT_EQ(club.Run({"judges"}).lines.value(0), "Judge 1: <unnamed>");
    // A name of exactly 30 characters is taken.
    EXPECT_EQ(club.Run({"judges", QString(30, 'n')}).exitCode, 0);
}

TEST(CliJudges, ViewScoresWithTheKeptPanelAcrossARestartMidEntry) {
    JudgesClub club;
    ASSERT_EQ(club.Run({"judges", "Ann J,Bob J,Cy J", "--month", "2026-03"}).exitCode, 0);
    // Two judges have typed when the program stops.
    ASSERT_EQ(club.Run({"view", "--month", "2026-03", "9", "enter", "7", "enter"}).exitCode, 0);
    // The final Mark stays empty until every judge has typed. Each judge's name and mark are kept
    // in the numbered J and M fields.
    EXPECT_TRUE(club.Stored(1, "Mark").IsNull());
    EXPECT_EQ(club.Stored(1, "J1").AsString(), "Ann J");
    EXPECT_EQ(club.Stored(1, "M1").AsFloat(), 9);
    EXPECT_EQ(club.Stored(1, "J2").AsString(), "Bob J");
    EXPECT_EQ(club.Stored(1, "M2").AsFloat(), 7);
    // Started again, the third judge finishes the entry: 9 x 34% + 7 x 33% + 8 x 33% = 8.01, rounded up.
    ASSERT_EQ(club.Run({"view", "--month", "2026-03", "8", "enter"}).exitCode, 0);
    // 8.01 is rounded up to 9.
    EXPECT_EQ(club.Stored(1, "Mark").AsInt(), 9);
    EXPECT_EQ(club.Stored(1, "Judge").AsString(), "Panel");
    EXPECT_EQ(club.Stored(1, "M3").AsFloat(), 8);

    // The score file keeps its columns: the kept marks are not in it.
    const QString file = club.app.Path("scores.csv");
    // --yes comes before the command and answers the export's question.
    ASSERT_EQ(club.Run({"--yes", "export-scores", "--month", "2026-03", file}).exitCode, 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The judge names kept in J1 and J2 must not appear anywhere in the exported text.
    EXPECT_FALSE(text.contains("Ann J")) << text.toStdString();
    EXPECT_FALSE(text.contains("Bob J")) << text.toStdString();
}

TEST(CliJudges, AStoredTitleOf38CharactersSurvivesAnEditOfTheComment) {
    JudgesClub club;
    // Entry 3 holds the 38-character title. Editing only its comment must leave that title exactly
    // as stored.
    const CliRun r = club.Run({"--yes", "entry-edit", "3", "--comment", "nice"});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(club.Stored(3, "Title").AsString(), QString(36, 'T') + "_2");
    EXPECT_EQ(club.Stored(3, "Comment").AsString(), "nice");
    // A second edit of the same entry, this time of the votes, also goes through.
    EXPECT_EQ(club.Run({"--yes", "entry-edit", "3", "--votes", "150"}).exitCode, 0);
    EXPECT_EQ(club.Stored(3, "Votes").AsInt(), 150);
}
