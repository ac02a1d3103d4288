/*
 * Tests the score, award, winners, votes and clear commands against CliMonth, a saved March 2026
 * with one member and entries numbered from 1 in the order of the given marks. Each run works on
 * the tables saved in the work folder, and Stored reads a field back for an entry id, so results
 * are checked as saved. Questions such as the winners reset or a clear keep their default No
 * unless --yes is given, and the run then exits 1.
 */
#include "cli/CliRunner.h"
#include "core/LoadDataSets.h"
#include "core/TablePaths.h"
#include "scoring/AwardDefaults.h"
#include "scoring/AwardLookup.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
// A work folder holding March 2026: entries 1..n with the given marks (none = unscored), member 1 rated "1".
struct CliMonth {
    // Entries are E1.jpg, E2.jpg and so on, titled Photo 1, Photo 2 and so on; a nullopt mark
    // leaves the entry unscored, and every entry starts flagged Yes.
    explicit CliMonth(const QList<std::optional<int>>& marks) {
        AppContext& ctx = *app.ctx;
        ClubSeed seed(ctx);
        seed.MainTables();
        seed.Member({.last = "Lee", .first = "Ann", .entryName = "Ann Lee", .rating = "1"});
        int n = 0;
        for (const std::optional<int>& mark : marks) {
            ++n;
            seed.Entry({.file = QString("E%1.jpg").arg(n),
                        .title = QString("Photo %1").arg(n),
                        .dir = "/p/",
                        .mark = mark,
                        .flagged = "Yes"});
        }
        // Saved so that each CLI run finds the month.
        SaveMainTables(ctx);
    }

    CliRun Run(const QStringList& args) const { return RunCliIn(app.dir.path(), args); }

    Value Stored(qint64 id, const QString& field) const { return StoredEntryValue(*app.ctx, id, field); }

    TestApp app;
};
} // namespace

TEST(CliScoring, PanelScoreWithWeightsIsStoredExactly) {
    CliMonth month({std::nullopt, std::nullopt});
    const CliRun r =
        month.Run({"score", "1", "--judges", "Ann,Bob,Cy", "--weights", "40,30,30", "--marks", "24,24,24"});
    ASSERT_EQ(r.exitCode, 0) << r.lines.join('\n').toStdString();
    EXPECT_EQ(r.lines.value(0), "Score: 24");
    EXPECT_EQ(r.lines.value(1), "Mark: 24");
    EXPECT_EQ(r.lines.value(2), "Judge: Panel");
    EXPECT_TRUE(r.lines.value(3).startsWith("Award: "));
    EXPECT_EQ(month.Stored(1, "Mark").AsInt(), 24);
    // Only the named entry is touched.
    EXPECT_TRUE(month.Stored(2, "Mark").IsNull());
}

TEST(CliScoring, RejectedMarksAndBadUsage) {
    CliMonth month({std::nullopt});
    // A mark outside 0..30 is refused with exit 1 and nothing is stored.
    const CliRun single = month.Run({"score", "1", "--judges", "Ann", "--marks", "31"});
    EXPECT_EQ(single.exitCode, 1);
    EXPECT_EQ(single.lines.last(), "Invalid score (0 .. 30)");
    EXPECT_TRUE(month.Stored(1, "Mark").IsNull());

    const CliRun ok = month.Run({"score", "1", "--judges", "Ann", "--marks", "27"});
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(ok.lines.value(1), "Mark: 27");
    EXPECT_EQ(ok.lines.value(2), "Judge: Ann");

    // Entry 7 does not exist (exit 1); a non-numeric mark or a missing --judges is wrong usage
    // (exit 2).
    EXPECT_EQ(month.Run({"score", "7", "--judges", "Ann", "--marks", "20"}).exitCode, 1);
    EXPECT_EQ(month.Run({"score", "1", "--judges", "Ann", "--marks", "2x"}).exitCode, 2);
    EXPECT_EQ(month.Run({"score", "1", "--marks", "20"}).exitCode, 2);
    // Weights of 50 and 40 total 90, so the score is refused with exit 1.
    const CliRun weights =
        month.Run({"score", "1", "--judges", "A,B", "--weights", "50,40", "--marks", "5,5"});
    EXPECT_EQ(weights.exitCode, 1);
    EXPECT_EQ(weights.lines.last(), "The total of the weights of the judges must be equal to 100.");
}

TEST(CliScoring, AwardPrintsTheAwardOrAnEmptyLine) {
    AwardLists awards;
    // The expected award is worked out in-process from the default lists for ratings 1 to 6, and
    // the CLI's answer is compared with it; the lambda answers "1" whatever it is asked.
    awards.AwardStrings = DefaultAwardStrings();
    for (int r = 1; r <= 6; ++r)
        awards.AwardRanges[r] = DefaultAwardRange(r);
    const QString expected = GetAward(awards, 1, 28, 30, [](int) { return std::optional<QString>("1"); });
    ASSERT_FALSE(expected.isEmpty());

    CliMonth month({});
    const CliRun r = month.Run({"award", "--rating", "1", "--score", "28"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines, QStringList{expected});
    // A score of 0 earns no award: one empty line, still exit 0.
    const CliRun none = month.Run({"award", "--rating", "1", "--score", "0"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.lines, QStringList{""});
    // Leaving out --rating is wrong usage.
    EXPECT_EQ(month.Run({"award", "--score", "3"}).exitCode, 2);
}

TEST(CliScoring, WinnersBattleVotesAndSettle) {
    // Marks 28, 26, 25, 25 and 20: places 1 and 2 are clear, entries 3 and 4 tie on 25 for place
    // 3, so votes are asked for and only the two tied entries are listed, giving three lines.
    CliMonth month({28, 26, 25, 25, 20});
    const CliRun battle = month.Run({"winners", "--month", "2026-03"});
    ASSERT_EQ(battle.exitCode, 0) << battle.lines.join('\n').toStdString();
    EXPECT_EQ(battle.lines.value(0),
              "Battle for positions - Position 1 and 2 determined - Please vote for position 3");
    EXPECT_EQ(battle.lines.size(), 3);
    EXPECT_TRUE(battle.lines.value(1).startsWith("• 3 - \"Photo 3\""));
    // Places already decided are stored during the battle run.
    EXPECT_EQ(month.Stored(2, "MonthPos").AsString(), "2");

    // votes takes an entry id, then a count: entry 3 gets 4 and entry 4 gets 2; an unknown entry
    // such as 99 exits 1.
    EXPECT_EQ(month.Run({"votes", "3", "4"}).exitCode, 0);
    EXPECT_EQ(month.Run({"votes", "4", "2"}).exitCode, 0);
    EXPECT_EQ(month.Stored(3, "Votes").AsInt(), 4);
    EXPECT_EQ(month.Run({"votes", "99", "2"}).exitCode, 1);

    const CliRun done = month.Run({"winners", "--month", "2026-03"});
    EXPECT_EQ(done.exitCode, 0);
    EXPECT_EQ(done.lines.value(0), "Winners");
    // Entry 3 takes place 3 on votes; once the places are stored, its stored votes are cleared.
    EXPECT_EQ(done.lines.value(3), "• Position 3: 3 - \"Photo 3\" - Score: 25 - Votes: 0");
    EXPECT_EQ(month.Stored(3, "MonthPos").AsString(), "3");
    EXPECT_TRUE(month.Stored(3, "Votes").IsNull());

    // Complete: the reset question is answered No without --yes.
    const CliRun again = month.Run({"winners", "--month", "2026-03"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.lines.value(0),
              "Winner(s) for the selected date do exist - Do you want to Reset and Re-calculate winners?");

    // A count of 0 clears the stored votes to null.
    EXPECT_EQ(month.Run({"votes", "3", "0"}).exitCode, 0);
    EXPECT_TRUE(month.Stored(3, "Votes").IsNull());
    // A month name instead of the YYYY-MM form is wrong usage.
    EXPECT_EQ(month.Run({"winners", "--month", "March"}).exitCode, 2);
}

// Without --yes every question keeps its default; the run that settles the battle must still store
// the places, not end in the reset question.
TEST(CliScoring, BattleThenRecalculateStoresThePlacesWithoutYes) {
    // Marks 27, 27 and 20 tie for place 1; votes of 3 for entry 1 and 5 for entry 2 give entry 2
    // place 1 and entry 1 place 2, and entry 3 follows in place 3.
    CliMonth month({27, 27, 20});
    const CliRun battle = month.Run({"winners", "--month", "2026-03"});
    ASSERT_EQ(battle.exitCode, 0) << battle.lines.join('\n').toStdString();
    EXPECT_EQ(battle.lines.value(0), "Battle for positions - Please vote for position 1");

    EXPECT_EQ(month.Run({"votes", "1", "3"}).exitCode, 0);
    EXPECT_EQ(month.Run({"votes", "2", "5"}).exitCode, 0);
    const CliRun settled = month.Run({"winners", "--month", "2026-03"});
    EXPECT_EQ(settled.exitCode, 0) << settled.lines.join('\n').toStdString();
    EXPECT_EQ(settled.lines.value(0), "Winners");
    EXPECT_FALSE(settled.lines.join('\n').contains("Re-calculate"));
    EXPECT_EQ(month.Stored(2, "MonthPos").AsString(), "1");
    EXPECT_EQ(month.Stored(1, "MonthPos").AsString(), "2");
    EXPECT_EQ(month.Stored(3, "MonthPos").AsString(), "3");
    EXPECT_TRUE(month.Stored(2, "Votes").IsNull());
}

TEST(CliScoring, WinnersRefusesAMonthWithoutScoresOrEntries) {
    // Entry 2 is unscored, so March is refused; April has no entries at all.
    CliMonth month({28, std::nullopt});
    const CliRun r = month.Run({"winners", "--month", "2026-03"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.lines.value(0), "One or more entries do(es) not have scores - please capture scores for all "
                                "entries for the selected month.");
    const CliRun empty = month.Run({"winners", "--month", "2026-04"});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.lines.value(0), "No entries found - please select a month with entries.");
}

TEST(CliScoring, ClearNeedsYesAndSaves) {
    CliMonth month({28, 25});
    // Without --yes the clear question keeps its default No, so the flags stay Yes.
    const CliRun declined = month.Run({"clear", "--month", "2026-03", "flags"});
    EXPECT_EQ(declined.exitCode, 1);
    EXPECT_EQ(month.Stored(1, "Flagged").AsString(), "Yes");

    // Clearing scores empties Mark but leaves Flagged alone; an unknown target such as everything
    // is wrong usage.
    const CliRun r = month.Run({"--yes", "clear", "--month", "2026-03", "scores"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines.last(), "Score Removal performed on all entries.");
    EXPECT_TRUE(month.Stored(1, "Mark").IsNull());
    EXPECT_EQ(month.Stored(1, "Flagged").AsString(), "Yes");
    EXPECT_EQ(month.Run({"clear", "--month", "2026-03", "everything"}).exitCode, 2);
}
