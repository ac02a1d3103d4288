/*
 * Checks the commands that change entries: editing one entry, deleting entries, setting a month's
 * judge, bulk scoring and the capture check. CliClub seeds and saves a work folder, then runs the
 * program in it as a separate process and reads the stored values back afterwards. Exit code 1 is
 * used for a refusal or a declined confirmation, and 2 for wrong usage with the usage text.
 */
#include "cli/CliRunner.h"
#include "core/LoadDataSets.h"
#include "core/TablePaths.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {
// An unset mark or votes value leaves that field of the seeded entry empty; every entry falls in
// March 2026 unless month is given.
struct EntryPlan {
    std::optional<int> mark = std::nullopt;
    std::optional<int> votes = std::nullopt;
    QString pos = {};
    QDate month = QDate(2026, 3, 1);
};

// A work folder with member 1 Ann Lee rated "5" and entries 1..n (real JPEGs in "photos/").
struct CliClub {
    // Entries are numbered 1, 2, ... in plan order, with file "E<n>.jpg" and title "Photo <n>"; an
    // entry gets the award "Silver" only when its plan gives a mark.
    CliClub(std::initializer_list<EntryPlan> plans) {
        AppContext& ctx = *app.ctx;
        ClubSeed seed(ctx);
        seed.MainTables();
        seed.Member({.last = "Lee", .first = "Ann", .entryName = "Ann Lee", .rating = "5"});
        QDir().mkpath(app.Path("photos"));
        int n = 0;
        for (const EntryPlan& p : plans) {
            ++n;
            seed.Entry({.file = QString("E%1.jpg").arg(n),
                        .month = p.month,
                        .title = QString("Photo %1").arg(n),
                        .dir = app.Path("photos/"),
                        .mark = p.mark,
                        .votes = p.votes,
                        .pos = p.pos,
                        .award = p.mark ? "Silver" : "",
                        .jpeg = n});
        }
        // The tables are saved so that the separate CLI process reads the seeded rows.
        SaveMainTables(ctx);
    }

    CliRun Run(const QStringList& args) const { return RunCliIn(app.dir.path(), args); }
    Value Stored(qint64 id, const QString& field) const { return StoredEntryValue(*app.ctx, id, field); }
    // An entry counts as gone when reading its EntryID gives a null value.
    bool Exists(qint64 id) const { return !Stored(id, "EntryID").IsNull(); }

    TestApp app;
};

TEST(CliEntryEdit, SavesWithTheDialogsRules) {
    // Two entries, with marks 22 and 20.
    CliClub club{{22}, {20}};
    // Without --yes the "Confirm Update" question takes its default, No.
    const CliRun declined = club.Run({"entry-edit", "1", "--score", "25"});
    EXPECT_EQ(declined.exitCode, 1);
    EXPECT_EQ(declined.lines.value(0), "Are you sure you want to update the entry for Ann Lee?");
    EXPECT_EQ(club.Stored(1, "Mark").AsInt(), 22);

    const CliRun r = club.Run({"--yes", "entry-edit", "1", "--score", "25", "--flagged", "YES", "--pos", "2",
                               "--title", "Rock'n'Roll", "--comment", " fine "});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.lines.contains("The Title was changed. Are you sure you want to save the new Title?"));
    EXPECT_TRUE(r.lines.contains("Mark: 25"));
    // Raising the score to 25 changes the award from the seeded Silver to Gold. The apostrophes
    // are dropped from the title, the comment is trimmed and "YES" is stored as "Yes".
    EXPECT_EQ(club.Stored(1, "Award").AsString(), "Gold");
    EXPECT_EQ(club.Stored(1, "Title").AsString(), "RocknRoll");
    EXPECT_EQ(club.Stored(1, "Comment").AsString(), "fine");
    EXPECT_EQ(club.Stored(1, "Flagged").AsString(), "Yes");
    EXPECT_EQ(club.Stored(1, "MonthPos").AsString(), "2");

    // A comment alone keeps the picked award; --award picks another; score 0 clears Mark.
    ASSERT_EQ(club.Run({"--yes", "entry-edit", "2", "--award", "merit"}).exitCode, 0);
    EXPECT_EQ(club.Stored(2, "Award").AsString(), "Merit");
    ASSERT_EQ(club.Run({"--yes", "entry-edit", "2", "--comment", "x"}).exitCode, 0);
    EXPECT_EQ(club.Stored(2, "Award").AsString(), "Merit");
    // Score 0 empties Mark and the award, and "none" clears the position.
    ASSERT_EQ(club.Run({"--yes", "entry-edit", "2", "--score", "0", "--pos", "none"}).exitCode, 0);
    EXPECT_TRUE(club.Stored(2, "Mark").IsNull());
    EXPECT_EQ(club.Stored(2, "Award").AsString(), "");
}

TEST(CliEntryEdit, RefusesWhatTheFieldsWouldNotTake) {
    CliClub club{{22}};
    // 31 is a number within the accepted form but above the maximum, so it is refused with exit 1
    // rather than treated as wrong usage.
    const CliRun high = club.Run({"--yes", "entry-edit", "1", "--score", "31"});
    EXPECT_EQ(high.exitCode, 1);
    EXPECT_EQ(high.lines.last(), "Score may not be more than 30.");
    // An unknown award and a missing entry 9 are refusals, not usage errors.
    EXPECT_EQ(club.Run({"--yes", "entry-edit", "1", "--award", "Platinum"}).exitCode, 1);
    EXPECT_EQ(club.Run({"--yes", "entry-edit", "9", "--score", "2"}).exitCode, 1);
    // Each of these fails the argument checks and exits 2: a score of 1000, a non-numeric score,
    // 10000 votes, position 4, an unknown flag, a 36-character title, a 151-character comment and
    // no entry at all.
    for (const QStringList& args :
         {QStringList{"entry-edit", "1", "--score", "1000"}, QStringList{"entry-edit", "1", "--score", "2x"},
          QStringList{"entry-edit", "1", "--votes", "10000"}, QStringList{"entry-edit", "1", "--pos", "4"},
          QStringList{"entry-edit", "1", "--flagged", "maybe"},
          QStringList{"entry-edit", "1", "--title", QString(36, 'a')},
          QStringList{"entry-edit", "1", "--comment", QString(151, 'c')}, QStringList{"entry-edit"}}) {
        const CliRun r = club.Run(QStringList{"--yes"} + args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.contains("usage: arvelle-cli entry-edit")) << r.out.toStdString();
    }
    // 35 characters are taken, apostrophes do not count.
    ASSERT_EQ(club.Run({"--yes", "entry-edit", "1", "--title", "'" + QString(35, 'a')}).exitCode, 0);
    EXPECT_EQ(club.Stored(1, "Title").AsString(), QString(35, 'a'));
    EXPECT_EQ(club.Stored(1, "Mark").AsInt(), 22);
}

TEST(CliEntryDelete, DeletesRowsAndKeepsEveryFile) {
    // Four entries without marks; only the fourth is in April.
    CliClub club{{}, {}, {}, {.month = QDate(2026, 4, 1)}};
    EXPECT_EQ(club.Run({"entry-delete", "1"}).exitCode, 1); // No is preselected
    EXPECT_TRUE(club.Exists(1));
    const CliRun one = club.Run({"--yes", "entry-delete", "1"});
    ASSERT_EQ(one.exitCode, 0) << one.out.toStdString();
    EXPECT_EQ(one.lines.value(0), "Are you sure you want to delete the selected entry?");
    EXPECT_FALSE(club.Exists(1));

    // "2026-3" is accepted without a leading zero; entry 1 is already gone, so this removes
    // entries 2 and 3 and keeps the April entry 4.
    const CliRun month = club.Run({"--yes", "entries-delete", "--month", "2026-3"});
    ASSERT_EQ(month.exitCode, 0) << month.out.toStdString();
    EXPECT_TRUE(month.lines.last().startsWith("Deleted entries for \""));
    EXPECT_FALSE(club.Exists(2));
    EXPECT_FALSE(club.Exists(3));
    EXPECT_TRUE(club.Exists(4));
    // Deleting rows leaves every picture file in place, including those of the deleted entries.
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(QFileInfo::exists(club.app.Path(QString("photos/E%1.jpg").arg(n))));
    // March no longer has entries, so the second run exits 1 with the message shown.
    const CliRun none = club.Run({"--yes", "entries-delete", "--month", "2026-03"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.lines.last(), "No entries to Delete - please select a month with entries.");
}

TEST(CliJudgeSet, SetsAndRemovesTheMonthsJudge) {
    // Entries 1 and 2 are in March and entry 3 is in April, so the judge is set on two entries.
    CliClub club{{}, {}, {.month = QDate(2026, 4, 1)}};
    const CliRun set = club.Run({"--yes", "judge-set", "--month", "2026-03", "Mary O'Brien"});
    ASSERT_EQ(set.exitCode, 0) << set.out.toStdString();
    EXPECT_EQ(set.lines.last(), "Judge update performed on 2 entries.");
    EXPECT_EQ(club.Stored(1, "Judge").AsString(), "Mary O'Brien");
    EXPECT_EQ(club.Stored(3, "Judge").AsString(), "");
    ASSERT_EQ(club.Run({"--yes", "judge-set", "--remove", "--month", "2026-03"}).exitCode, 0);
    EXPECT_EQ(club.Stored(2, "Judge").AsString(), "");
    // A name made only of spaces is refused with exit 1.
    EXPECT_EQ(club.Run({"--yes", "judge-set", "--month", "2026-03", " "}).exitCode, 1);
    // Giving neither a name nor --remove, or giving both, is wrong usage.
    EXPECT_EQ(club.Run({"judge-set", "--month", "2026-03"}).exitCode, 2);
    EXPECT_EQ(club.Run({"judge-set", "--month", "2026-03", "--remove", "Ann"}).exitCode, 2);
}

TEST(CliBulkScore, ScoresEntryAfterEntryOrPrintsTheRefusal) {
    CliClub club{{}, {}, {}};
    // Scoring starts at entry 2, and each positional argument gives one entry's marks in judge
    // order. With weights 40/30/30, 25,26,27 gives 10 + 7.8 + 8.1 = 25.9, stored as 26. Entry 1
    // keeps no mark.
    const CliRun r = club.Run({"bulk-score", "--month", "2026-03", "--from", "2", "--judges", "Ann,Bob,Cy",
                               "--weights", "40,30,30", "24,24,24", "25,26,27"});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(r.lines, QStringList({"Entry 2 (E2.jpg): Mark 24, Judge Panel, Award Gold",
                                    "Entry 3 (E3.jpg): Mark 26, Judge Panel, Award Gold"}));
    EXPECT_TRUE(club.Stored(1, "Mark").IsNull());

    // Adding mode's cap: four judges with MaxScore 30 give 8 each at most; 8 x 4 is above 30.
    {
        QFile ini(club.app.Path("Arvelle.ini"));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        // A [General] header appended at the end of the file turns on AddJudgesScores, the adding
        // mode.
        ini.write("\n[General]\nAddJudgesScores=1\n");
    }
    const CliRun capped =
        club.Run({"bulk-score", "--month", "2026-03", "--from", "1", "--judges", "A,B,C,D", "8,8,8,8"});
    EXPECT_EQ(capped.exitCode, 1);
    EXPECT_EQ(capped.lines.last(),
              "Entry 1 (E1.jpg): D: \"8\" refused (total 32, highest mark 8, highest total 30)");
    EXPECT_TRUE(club.Stored(1, "Mark").IsNull());
    // Two judges but only one mark is wrong usage.
    EXPECT_EQ(club.Run({"bulk-score", "--month", "2026-03", "--from", "1", "--judges", "A,B", "8"}).exitCode,
              2);
}

TEST(CliCaptureCheck, ClearsInvalidValuesOrRecomputesAwards) {
    // Entry 1 holds mark 31, votes 5001 and position "4"; entry 2 sits at 30, 5000 and "3" and is
    // kept, so these are the last valid values.
    CliClub club{{31, 5001, "4"}, {30, 5000, "3"}, {22}};
    const CliRun bad = club.Run({"capture-check", "--month", "2026-03"});
    EXPECT_EQ(bad.exitCode, 1);
    // The first run clears entry 1's invalid fields and exits 1, printing one line per cleared
    // field after the message.
    EXPECT_EQ(bad.lines,
              QStringList({"Some captured Data was invalid and was cleared - please re-capture the "
                           "cleared data.",
                           "Entry 1: Mark \"31\" cleared", "Entry 1: MonthPos \"4\" cleared",
                           "Entry 1: Votes \"5001\" cleared"}));
    EXPECT_TRUE(club.Stored(1, "Votes").IsNull());
    EXPECT_EQ(club.Stored(2, "Votes").AsInt(), 5000);

    const CliRun good = club.Run({"capture-check", "--month", "2026-03"});
    ASSERT_EQ(good.exitCode, 0) << good.out.toStdString();
    // The second run finds nothing invalid and prints each entry's mark with its award; entry 1
    // shows both empty because they were cleared.
    EXPECT_EQ(good.lines,
              QStringList({"Entry 1 (E1.jpg): Mark , Award ", "Entry 2 (E2.jpg): Mark 30, Award Merit",
                           "Entry 3 (E3.jpg): Mark 22, Award Silver"}));
}

} // namespace
