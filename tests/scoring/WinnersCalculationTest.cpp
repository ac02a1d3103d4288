/*
 * Exercises GetTopScorers through the WinnersMonth fixture. Entries of the selected month are
 * ranked by mark, and marks that tie are settled by votes over repeated runs. Positions 1 to 3 are
 * written to MonthPos on disk, and the month's votes are cleared once a run finishes. Each run
 * leaves the display showing either the winners or the set still in battle, with a caption naming
 * the position being voted for. Further cases cover the reset question when positions are already
 * complete or duplicated, must-score categories deciding who competes and missing scores blocking
 * the run. They also cover empty months, the button and key entry points, and the report when no
 * winners exist.
 */
#include "scoring/WinnersMonthFixture.h"

namespace {
// Message texts the run shows; the tests compare them against the scripted UI's last message.
const QString kResetQuestion = QStringLiteral(
    "Winner(s) for the selected date do exist - Do you want to Reset and Re-calculate winners?");
const QString kMissingScores = QStringLiteral("One or more entries do(es) not have scores - please capture "
                                              "scores for all entries for the selected month.");
const QString kNoEntries = QStringLiteral("No entries found - please select a month with entries.");

// The entry ids the last display listed, in order.
QList<qint64> ShownIds(const ReportingWinnerDisplay& d) {
    // Reads back the order in which the display listed entries, so tests can check both membership
    // and best-first order.
    QList<qint64> ids;
    // Each line is copied by value, so the edits below leave the display's lines untouched.
    for (QString line : d.lastLines) {
        // Drops the two-character bullet prefix.
        line.remove(0, 2); // "• "
        // A battle line carries a "Position N: " prefix; the text after the first ": " is kept, so
        // "Position 1: 17 Photo" becomes "17 Photo".
        if (line.startsWith(QLatin1String("Position ")))
            line = line.section(QStringLiteral(": "), 1);
        // The id is the first space-separated word; a non-numeric word would come back as 0.
        ids << line.section(QLatin1Char(' '), 0, 0).toLongLong();
    }
    return ids;
}
} // namespace

// Captions grow with the positions already settled; the revote captions for 2 and 3 end in 8 and
// 19 spaces, which the comparison checks exactly.
TEST(WinnersCaptions, VoteRequestAndRevoteForEachPosition) {
    EXPECT_EQ(BattleVoteCaption(1), "Battle for positions - Please vote for position 1");
    EXPECT_EQ(BattleVoteCaption(2),
              "Battle for positions - Position 1 determined - Please vote for position 2");
    EXPECT_EQ(BattleVoteCaption(3),
              "Battle for positions - Position 1 and 2 determined - Please vote for position 3");
    EXPECT_EQ(BattleRevoteCaption(1),
              "Battle for positions - Equal votes for position 1 - Please vote again");
    EXPECT_EQ(
        BattleRevoteCaption(2),
        "Battle for positions - Position 1 determined - Equal votes for position 2 - Please vote again" +
            QString(8, ' '));
    EXPECT_EQ(BattleRevoteCaption(3), "Battle for positions - Position 1 and 2 determined - Equal votes for "
                                      "position 3 - Please vote again" +
                                          QString(19, ' '));
}

TEST(Winners, ClearWinnersInOneRunAreSavedAndShown) {
    WinnersMonth m;
    // Marks 25, 28, 20, 26: 28 takes 1 (ids[1]), 26 takes 2 (ids[3]), 25 takes 3 (ids[0]) and 20
    // gets nothing.
    const QList<qint64> ids = m.AddMarks({25, 28, 20, 26});
    m.Add({30, 4, "", "Open", QDate(2026, 2, 1)}); // another month never competes
    // A vote on the lowest mark changes nothing, because no tie needs it.
    m.Vote(ids[2], 3);

    EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
    EXPECT_EQ(m.Positions(ids), (QStringList{"3", "1", "", "2"}));
    EXPECT_EQ(m.Votes(ids[2]), std::nullopt); // finishing clears every vote of the month
    // Exactly one display, showing the three winners best first.
    EXPECT_EQ(m.display.shown, 1);
    EXPECT_EQ(m.display.lastSelection, WinnerSelection::Winners);
    EXPECT_EQ(m.display.lastCaption, "Winners");
    EXPECT_EQ(ShownIds(m.display), (QList<qint64>{ids[1], ids[3], ids[0]}));
    ASSERT_FALSE(m.app.ui.shown.isEmpty());
    EXPECT_EQ(m.app.ui.shown.last().kind, "report");
    EXPECT_EQ(m.app.ui.shown.last().caption, "<Winners>");
    EXPECT_EQ(m.FileField(ids[1], "MonthPos").AsString(), "1");
    EXPECT_EQ(m.FileField(ids[0], "MonthPos").AsString(), "3");
    EXPECT_TRUE(m.FileField(ids[2], "Votes").IsNull());
}

TEST(Winners, TwoWayTieForThirdSettledByVotes) {
    WinnersMonth m;
    // 28 and 26 are placed at once, and the two 25s tie for third, so the run stops as a battle
    // between ids[2] and ids[3].
    const QList<qint64> ids = m.AddMarks({28, 26, 25, 25, 20});

    EXPECT_EQ(m.Run(), WinnersOutcome::Battle);
    EXPECT_EQ(m.Positions(ids), (QStringList{"1", "2", "", "", ""}));
    EXPECT_EQ(m.display.lastSelection, WinnerSelection::AllFiltered);
    EXPECT_EQ(m.display.lastCaption, BattleVoteCaption(3));
    EXPECT_EQ(ShownIds(m.display), (QList<qint64>{ids[2], ids[3]}));
    // The battle set stays the view, best first, and is on disk for the next run.
    EXPECT_EQ(m.ctx.db.entries.RecordCount(), 2);
    EXPECT_EQ(m.FileField(ids[1], "MonthPos").AsString(), "2");

    // Four votes against two settle third for ids[2]; ids[3] and the 20 stay unplaced.
    m.Vote(ids[2], 4);
    m.Vote(ids[3], 2);
    EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
    EXPECT_EQ(m.Positions(ids), (QStringList{"1", "2", "3", "", ""}));
    EXPECT_EQ(m.Votes(ids[2]), std::nullopt);
    EXPECT_EQ(m.Votes(ids[3]), std::nullopt);
    EXPECT_EQ(m.display.lastCaption, "Winners");
}

TEST(Winners, TwoWayTieForFirstWithEqualVotesAsksAgain) {
    WinnersMonth m;
    // Two 27s tie for first with nothing decided yet.
    const QList<qint64> ids = m.AddMarks({27, 27, 20});
    EXPECT_EQ(m.Run(), WinnersOutcome::Battle);
    EXPECT_EQ(m.display.lastCaption, BattleVoteCaption(1));
    EXPECT_EQ(ShownIds(m.display).size(), 2);

    // Equal votes cannot separate them, so the next run asks for a revote and assigns nothing.
    m.Vote(ids[0], 5);
    m.Vote(ids[1], 5);
    EXPECT_EQ(m.Run(), WinnersOutcome::Battle);
    EXPECT_EQ(m.display.lastCaption, BattleRevoteCaption(1));
    EXPECT_EQ(m.Positions(ids), (QStringList{"", "", ""}));

    // 6 beats 5; 5 differs from the unvoted 20, so it takes 2; the 20 alone takes 3. The run that
    // completes the positions saves and shows them without asking to reset them.
    m.Vote(ids[1], 6);
    EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
    EXPECT_EQ(m.Positions(ids), (QStringList{"2", "1", "3"}));
    EXPECT_FALSE(m.app.ui.Saw(kResetQuestion));
    EXPECT_EQ(m.display.lastCaption, "Winners");
    for (qint64 id : ids) {
        EXPECT_EQ(m.Votes(id), std::nullopt);
        // The in-memory positions match the file, so the finishing run saved what it assigned.
        EXPECT_EQ(m.FileField(id, "MonthPos"), m.Field(id, "MonthPos"));
    }
}

TEST(Winners, ThreeWayTieSettledOverSeveralRuns) {
    WinnersMonth m;
    // Three entries tie at 27 for first.
    const QList<qint64> ids = m.AddMarks({27, 27, 27, 20});

    EXPECT_EQ(m.Run(), WinnersOutcome::Battle);
    EXPECT_EQ(m.display.lastCaption, BattleVoteCaption(1));
    EXPECT_EQ(ShownIds(m.display).size(), 3);

    // Equal votes at the top: only the two entries with 5 votes battle again.
    m.Vote(ids[0], 5);
    m.Vote(ids[1], 3);
    m.Vote(ids[2], 5);
    EXPECT_EQ(m.Run(), WinnersOutcome::Battle);
    EXPECT_EQ(m.display.lastCaption, BattleRevoteCaption(1));
    EXPECT_EQ(ShownIds(m.display), (QList<qint64>{ids[0], ids[2]}));
    EXPECT_EQ(m.Positions(ids), (QStringList{"", "", "", ""}));

    // A vote replaces the earlier one rather than adding to it: ids[0] now has 2, so the order is
    // ids[2] on 6, ids[1] on 3, ids[0] on 2.
    m.Vote(ids[0], 2);
    m.Vote(ids[2], 6);
    EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
    EXPECT_EQ(m.Positions(ids), (QStringList{"3", "2", "1", ""}));
}

TEST(Winners, TieForThirdAfterABattleForSecond) {
    WinnersMonth m;
    // 28 takes 1 outright, and the three 26s battle for 2.
    const QList<qint64> ids = m.AddMarks({28, 26, 26, 26, 20});

    EXPECT_EQ(m.Run(), WinnersOutcome::Battle);
    EXPECT_EQ(m.display.lastCaption, BattleVoteCaption(2));
    EXPECT_EQ(ShownIds(m.display).size(), 3);

    // 7 votes take 2 for ids[2], and the two entries on 3 tie again, now for position 3.
    m.Vote(ids[1], 3);
    m.Vote(ids[2], 7);
    m.Vote(ids[3], 3);
    EXPECT_EQ(m.Run(), WinnersOutcome::Battle);
    EXPECT_EQ(m.Positions(ids), (QStringList{"1", "", "2", "", ""}));
    EXPECT_EQ(m.display.lastCaption, BattleRevoteCaption(3));
    EXPECT_EQ(ShownIds(m.display), (QList<qint64>{ids[1], ids[3]}));

    // 4 beats 1, so ids[3] takes 3 and ids[1] is left out.
    m.Vote(ids[1], 1);
    m.Vote(ids[3], 4);
    EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
    EXPECT_EQ(m.Positions(ids), (QStringList{"1", "", "2", "3", ""}));
}

TEST(Winners, ThresholdDropsToTheNextMarkWhenTheTiedAreAllPlaced) {
    WinnersMonth m;
    // Votes 5 and 3 split the 27s into 1 and 2 within one run, then the next mark, 20, is tied and
    // becomes the battle for 3.
    const QList<qint64> ids = m.AddMarks({27, 27, 20, 20, 18});
    m.Vote(ids[0], 5);
    m.Vote(ids[1], 3);
    EXPECT_EQ(m.Run(), WinnersOutcome::Battle);
    EXPECT_EQ(m.Positions(ids), (QStringList{"1", "2", "", "", ""}));
    EXPECT_EQ(m.display.lastCaption, BattleVoteCaption(3));
    EXPECT_EQ(ShownIds(m.display), (QList<qint64>{ids[2], ids[3]}));
}

TEST(Winners, VotedEntryAheadOfAnUnvotedOneAndTheSingleRemainder) {
    // 27, 27, 20 with votes 6 and none: 6 votes takes 1, the other 27 alone takes 2, 20 takes 3.
    WinnersMonth m;
    const QList<qint64> ids = m.AddMarks({27, 27, 20});
    m.Vote(ids[1], 6);
    EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
    EXPECT_EQ(m.Positions(ids), (QStringList{"2", "1", "3"}));
}

TEST(Winners, ThirdGivenToTheLoneRemainderFinishesTheRun) {
    WinnersMonth m;
    const QList<qint64> ids = m.AddMarks({28, 27, 27});
    // ids[1] with 5 votes beats the unvoted 27 for 2, and the unvoted 27 is alone for 3, so
    // everything finishes in one run.
    m.Vote(ids[1], 5);
    // The viewer is closed and nothing asks: the positions this run completed are on file.
    EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
    EXPECT_EQ(m.Positions(ids), (QStringList{"1", "2", "3"}));
    EXPECT_FALSE(m.app.ui.Saw(kResetQuestion));
    EXPECT_EQ(m.Votes(ids[1]), std::nullopt);
    EXPECT_EQ(m.FileField(ids[2], "MonthPos").AsString(), "3");
    EXPECT_TRUE(m.FileField(ids[1], "Votes").IsNull());

    // Complete before the run: now the question comes, and No keeps them.
    EXPECT_EQ(m.Run(), WinnersOutcome::Declined);
    EXPECT_EQ(m.app.ui.LastMessage(), kResetQuestion);
    EXPECT_EQ(m.Positions(ids), (QStringList{"1", "2", "3"}));

    // With the viewer open, the complete positions are shown as winners, best first.
    m.display.viewerOpen = true;
    EXPECT_EQ(m.Run(), WinnersOutcome::WinnersShown);
    EXPECT_EQ(m.display.lastCaption, "Winners");
    EXPECT_EQ(ShownIds(m.display), (QList<qint64>{ids[0], ids[1], ids[2]}));
}

TEST(Winners, LastVotedCandidateWithNoRivalTakesThePlace) {
    // Votes 5, 3, 1 on the only three entries: comparing the last with itself would ask for a revote of
    // one entry, forever.
    WinnersMonth m;
    // All three tie and all are voted: 5 takes 1, 3 takes 2, and the last, on 1, takes 3 with no
    // rival left to compare against.
    const QList<qint64> ids = m.AddMarks({27, 27, 27});
    m.Vote(ids[0], 1);
    m.Vote(ids[1], 5);
    m.Vote(ids[2], 3);
    EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
    EXPECT_EQ(m.Positions(ids), (QStringList{"3", "1", "2"}));
}

TEST(Winners, CompletePositionsAskBeforeRecalculating) {
    WinnersMonth m;
    // Complete positions typed out of mark order: 2 on 28, 1 on 26, 3 on 25.
    const qint64 a = m.Add({28, 2, "2"});
    const qint64 b = m.Add({26, std::nullopt, "1"});
    const qint64 c = m.Add({25, std::nullopt, "3"});
    const qint64 d = m.Add({20});

    EXPECT_EQ(m.Run(), WinnersOutcome::Declined);
    const ScriptedUi::Shown& q = m.app.ui.shown.last();
    EXPECT_EQ(q.text, kResetQuestion);
    EXPECT_EQ(q.caption, "Confirm Winner re-calculate");
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    // The question offers Yes and No with No as the default, and declining leaves every position
    // as it was.
    EXPECT_EQ(q.defaultButton, MsgButton::No);
    EXPECT_EQ(m.Positions({a, b, c, d}), (QStringList{"2", "1", "3", ""}));

    // Yes clears the held positions and recalculates by mark: 28, 26, 25 take 1, 2, 3.
    m.app.ui.Answer(MsgButton::Yes);
    EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
    EXPECT_EQ(m.Positions({a, b, c, d}), (QStringList{"1", "2", "3", ""}));
}

TEST(Winners, OnePositionHeldStartsAtTheNext) {
    WinnersMonth m;
    // An entry already holding 1 keeps it even with the lowest mark; the rest fill from 2.
    const qint64 held = m.Add({20, std::nullopt, "1"});
    const QList<qint64> ids = m.AddMarks({28, 26});
    EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
    EXPECT_EQ(m.Positions({held, ids[0], ids[1]}), (QStringList{"1", "2", "3"}));
}

TEST(Winners, TwoEligibleEntriesStopAfterSecondPlace) {
    WinnersMonth m;
    // With two eligible entries the run ends after 2: 24 takes 1, 21 takes 2, and nothing is
    // displayed.
    const QList<qint64> ids = m.AddMarks({21, 24});
    EXPECT_EQ(m.Run(), WinnersOutcome::Stopped);
    EXPECT_EQ(m.Positions(ids), (QStringList{"2", "1"}));
    EXPECT_EQ(m.display.shown, 0);
    EXPECT_EQ(m.FileField(ids[1], "MonthPos").AsString(), "1"); // kept on disk
}

// Two entries holding one place (a joint third typed in, two firsts imported): nothing is assigned and
// the reset question comes; each press used to hand the place to one more entry.
TEST(Winners, DuplicatePositionsAssignNothingAndAskToReset) {
    struct Case {
        QStringList held;
    };
    // Each case repeats one held place: two thirds, two firsts, or two seconds.
    for (const Case& c : {Case{{"1", "2", "3", "3"}}, Case{{"1", "1", "", ""}}, Case{{"", "2", "2", ""}}}) {
        SCOPED_TRACE(c.held.join(',').toStdString());
        WinnersMonth m;
        QList<qint64> ids;
        const int marks[] = {28, 27, 26, 25};
        for (int k = 0; k < 4; ++k)
            ids << m.Add({marks[k], std::nullopt, c.held[k]});
        ids << m.Add({22}) << m.Add({21});

        EXPECT_EQ(m.Run(), WinnersOutcome::Declined);
        EXPECT_EQ(m.app.ui.LastMessage(), kResetQuestion);
        EXPECT_EQ(m.Positions(ids), c.held + QStringList({"", ""}));
        // A second run still assigns nothing, so repeated presses do not hand out more places.
        EXPECT_EQ(m.Run(), WinnersOutcome::Declined);
        EXPECT_EQ(m.Positions(ids), c.held + QStringList({"", ""}));

        m.app.ui.Answer(MsgButton::Yes);
        EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
        // After Yes, every held place is dropped and the marks 28, 27, 26 take 1 to 3.
        EXPECT_EQ(m.Positions(ids), (QStringList{"1", "2", "3", "", "", ""}));
    }
}

// A second typed by hand without a first: the vote walk hands out 2 once more and the run ends in the
// reset question; what it gave is on file even when the answer is No.
TEST(Winners, PlacesGivenBeforeTheResetQuestionAreSaved) {
    WinnersMonth m;
    const qint64 typed = m.Add({20, std::nullopt, "2"});
    // b and c tie at 27 with votes 5 and 3, and d at 25 is the next mark below them.
    const qint64 b = m.Add({27, 5});
    const qint64 c = m.Add({27, 3});
    const qint64 d = m.Add({25});

    EXPECT_EQ(m.Run(), WinnersOutcome::Declined);
    EXPECT_EQ(m.app.ui.LastMessage(), kResetQuestion);
    // b takes 1, c takes 2 alongside the typed 2, and d takes 3; the duplicate 2 then brings the
    // question.
    EXPECT_EQ(m.Positions({typed, b, c, d}), (QStringList{"2", "1", "2", "3"}));
    EXPECT_EQ(m.FileField(b, "MonthPos").AsString(), "1");
    EXPECT_EQ(m.FileField(d, "MonthPos").AsString(), "3");
}

TEST(Winners, MustScoreCategoriesDecideWhoCompetes) {
    WinnersMonth m;
    // Open must be scored, so only its entries compete; Fun entries are neither checked for scores
    // nor placed.
    m.AddCategory("Open", true);
    m.AddCategory("Fun", false);
    const qint64 fun = m.Add({30, std::nullopt, "", "Fun"});
    const qint64 funUnscored = m.Add({std::nullopt, std::nullopt, "", "Fun"});
    const QList<qint64> open = m.AddMarks({20, 22, 21});
    const qint64 unscored = m.Add({std::nullopt});

    // The unscored Open entry blocks the whole run before any position is written.
    EXPECT_EQ(m.Run(), WinnersOutcome::MissingScores);
    EXPECT_EQ(m.app.ui.LastMessage(), kMissingScores);
    EXPECT_EQ(m.Positions(open), (QStringList{"", "", ""}));

    // A score deleted with D (Mark 0) counts as scored.
    {
        Table& e = m.ctx.db.entries;
        TableWalk walk(e);
        e.SetFilter(Predicate::Eq("EntryID", unscored));
        e.Edit();
        // Mark 0 is a value, not a missing score, so this entry now counts as scored.
        e.SetValue("Mark", 0);
        e.Post();
    }
    EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
    // Marks 20, 22, 21 give positions 3, 1, 2; the Fun entry on 30 stays unplaced.
    EXPECT_EQ(m.Positions(open), (QStringList{"3", "1", "2"}));
    EXPECT_EQ(m.Pos(fun), "");
    EXPECT_EQ(m.Pos(funUnscored), "");
}

TEST(Winners, MustScoreCountsInAnySpellingOfYes) {
    for (const char* spelling : {"YES", "yes", "Yes"}) {
        SCOPED_TRACE(spelling);
        WinnersMonth m;
        m.AddCategory("Open", true);
        m.AddCategory("Fun", false);
        {
            Table& c = m.ctx.db.categories;
            TableWalk walk(c);
            // The filter is cleared so that Locate can reach the category row.
            c.ClearFilter();
            ASSERT_TRUE(c.Locate({{"CatName", "Open"}}));
            c.Edit();
            // Overwrites the stored "Yes" with a different letter case.
            c.SetValue("MustScore", QString::fromLatin1(spelling));
            c.Post();
        }
        // The highest mark is in a category that need not be scored: it holds no position.
        const qint64 fun = m.Add({30, std::nullopt, "", "Fun"});
        const QList<qint64> open = m.AddMarks({20, 22, 21});
        EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
        EXPECT_EQ(m.Positions(open), (QStringList{"3", "1", "2"}));
        EXPECT_EQ(m.Pos(fun), "");
    }
}

TEST(Winners, NoCategoryMustBeScoredMeansEveryEntryCompetes) {
    WinnersMonth m;
    // No category must be scored, so every entry of the month competes, including the unscored one
    // and the Fun entry on 30.
    m.AddCategory("Open", false);
    m.AddCategory("Fun", false);
    const qint64 fun = m.Add({30, std::nullopt, "", "Fun"});
    m.Add({std::nullopt});
    EXPECT_EQ(m.Run(), WinnersOutcome::MissingScores);
    EXPECT_EQ(m.Pos(fun), "");
}

TEST(Winners, EmptyMonthWritesNothing) {
    WinnersMonth m;
    // The only entry is in February, so March has none to rank.
    const qint64 other = m.Add({28, std::nullopt, "", "Open", QDate(2026, 2, 1)});
    EXPECT_EQ(m.Run(), WinnersOutcome::NoEntries);
    EXPECT_EQ(m.app.ui.LastMessage(), kNoEntries);
    EXPECT_EQ(m.Pos(other), "");
    // Nothing was saved, so the entries table file was never created.
    EXPECT_FALSE(QFile::exists(TablePath(m.ctx, TableId::Entries)));
}

TEST(Winners, EntryPointsOfTheButtonAndTheKey) {
    WinnersMonth m;
    const QList<qint64> ids = m.AddMarks({28, 26, 25});
    // Only the third key-state combination reaches the calculation; the other two return Ignored
    // and assign nothing.
    EXPECT_EQ(ViewerWinnersKey(m.ctx, m.display, {true, true, false}), WinnersOutcome::Ignored);
    EXPECT_EQ(ViewerWinnersKey(m.ctx, m.display, {false, false, true}), WinnersOutcome::Ignored);
    EXPECT_EQ(m.Positions(ids), (QStringList{"", "", ""}));
    EXPECT_EQ(ViewerWinnersKey(m.ctx, m.display, {false, true, false}), WinnersOutcome::Finished);
    m.display.viewerOpen = true;
    // With the viewer open, the button shows the positions the key press just completed.
    EXPECT_EQ(btnWinnersClick(m.ctx, m.display), WinnersOutcome::WinnersShown);
}

TEST(Winners, ReportingDisplaySaysWhenNoWinnersExist) {
    WinnersMonth m;
    m.AddMarks({28});
    // The single entry has a mark but no position, so a winners display finds nothing to list.
    m.ctx.state.entryFilter.month = WinnersMonth::March();
    ApplyEntryDateFilter(m.ctx);
    m.display.Show(m.ctx, WinnerSelection::Winners, "Winners");
    EXPECT_EQ(m.app.ui.LastMessage(), "No Winners found");
}
