/*
 * Tests the entry actions: the criteria text built from award, score and position ranges, the
 * refusals for reversed ranges, and ExecEntryAction flagging, viewing and copying the entries that
 * match. ActionClub seeds six March entries, gives the first three of them awards and filters the
 * list to March. Each test queues the scripted answers the action will ask for before running it,
 * then checks the number matched, the stored flags, the rows the list shows afterwards and where
 * the copies land.
 */
#include "reports/EntryActions.h"
#include "core/ListFilters.h"
#include "db/FieldNames.h"
#include "scoring/AwardDefaults.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
const QDate kMarch(2026, 3, 1);

// Six entries of March (marks 20 to 25, positions 3, 2, 1 on the last three), awards on the first three.
struct ActionClub {
    // ctx binds into app, which is declared first and so is built before ctx.
    ActionClub() : ctx(*app.ctx) {
        ctx.awards.AwardStrings = DefaultAwardStrings(); // "", "<None>", Bronze, Silver, Gold, Merit
        ClubSeed(ctx).MainTables().Month(kMarch, 6);
        Table& e = ctx.db.entries;
        // In table order, the first three rows get Bronze, Gold and Silver; the loop stops after
        // three rows or at the end of the table.
        const char* awards[] = {"Bronze", "Gold", "Silver"};
        int i = 0;
        for (e.First(); !e.Eof() && i < 3; e.Next(), ++i) {
            e.Edit();
            e.SetValue(FieldName::Award, QString::fromLatin1(awards[i]));
            e.Post();
        }
        ctx.state.entryFilter.month = kMarch;
        ApplyEntryDateFilter(ctx);
    }
    EntryActionCriteria Criteria() const {
        EntryActionCriteria c;
        // Only March is selected, and every range left at 0 is ignored.
        c.selection.start = c.selection.end = kMarch;
        return c;
    }
    TestApp app;
    AppContext& ctx;
};
} // namespace

// Award indices follow the default list: 1 is <None>, 2 Bronze, 3 Silver and 4 Gold. A 0 leaves
// that end of a range out, so scores 0 to 10 read only Score <= 10, while positions 2 to 0 ignore
// position altogether; a reversed range gives a refusal instead of the words.
TEST(EntryActions, CriteriaWordsAndRefusals) {
    ActionClub club;
    struct Case {
        int awardFrom, awardTo, scoreFrom, scoreTo, posFrom, posTo;
        const char* words; // award; score; position
    } cases[] = {
        {0, 0, 0, 0, 0, 0, "Award Ignored; Score Ignored; Position Ignored"},
        {1, 2, 0, 0, 0, 0, "Award = \"<None>\" or \"Bronze\"; Score Ignored; Position Ignored"},
        {2, 4, 0, 0, 0, 0, "Award = \"Bronze\", \"Silver\" or \"Gold\"; Score Ignored; Position Ignored"},
        {3, 3, 0, 10, 0, 0, "Award = \"Silver\"; Score <= \"10\"; Position Ignored"},
        {0, 0, 21, 23, 1, 3,
         "Award Ignored; Score >= \"21\" and Score <= \"23\"; Position = \"1\", \"2\" or \"3\""},
        {0, 0, 0, 0, 2, 0, "Award Ignored; Score Ignored; Position Ignored"},
        {0, 0, 0, 0, 2, 3, "Award Ignored; Score Ignored; Position = \"2\" or \"3\""},
        {4, 2, 0, 0, 0, 0, "Award To must be better than or equal to Award From"},
        {0, 0, 22, 21, 0, 0, "Score To must be better than or equal to Score From"},
        {0, 0, 0, 0, 3, 1, "Position To must be larger than or equal to Position From"},
    };
    for (const Case& c : cases) {
        EntryActionCriteria k = club.Criteria();
        k.awardFrom = c.awardFrom, k.awardTo = c.awardTo, k.scoreFrom = c.scoreFrom, k.scoreTo = c.scoreTo;
        k.posFrom = c.posFrom, k.posTo = c.posTo;
        const EntryActionQuery q = BuildEntryActionQuery(club.ctx, k);
        // A refusal replaces all three parts, so the words are only joined when there is no
        // refusal.
        const QString got = q.refusal.isEmpty() ? q.award + "; " + q.score + "; " + q.position : q.refusal;
        EXPECT_EQ(got, c.words);
    }
    // Each character is a rating, with M read as Master, and the last two are joined by "and".
    EXPECT_EQ(RatingWords("12345M"), "1, 2, 3, 4, 5 and Master");
    EXPECT_EQ(RatingWords("35"), "3 and 5");
    EXPECT_EQ(RatingWords("M"), "Master");
}

TEST(EntryActions, MatchesFlagsAndWhatTheListShowsAfterwards) {
    ActionClub club;
    AppContext& ctx = club.ctx;
    // Queues a Yes and then a No for the questions the flag action asks, and returns only how many
    // entries matched.
    auto count = [&](EntryActionCriteria c) {
        club.app.ui.Answer(MsgButton::Yes);
        club.app.ui.Answer(MsgButton::No);
        return ExecEntryAction(ctx, c, EntryAction::Flag).matched;
    };
    EntryActionCriteria c = club.Criteria();
    c.awardFrom = 1, c.awardTo = 2; // "<None>" to Bronze: no award, or Bronze
    // Three entries have no award and one is Bronze, so four match.
    EXPECT_EQ(count(c), 4);
    c = club.Criteria();
    // Marks run from 20 to 25, so only the entries marked 20 and 21 match.
    c.scoreTo = 21;
    EXPECT_EQ(count(c), 2);
    c = club.Criteria();
    c.selection.ratings.clear(); // nothing ticked matches nothing
    club.app.ui.Answer(MsgButton::Yes);
    // Only one answer is queued, since the action stops when nothing matches.
    EXPECT_EQ(ExecEntryAction(ctx, c, EntryAction::Flag).outcome, EntryActionOutcome::NoMatches);
    EXPECT_TRUE(club.app.ui.Saw("No Entries were found matching the specified criteria"));

    // Flag the winners: stored, and the list shows the month again.
    c = club.Criteria();
    c.posFrom = 1, c.posTo = 3;
    club.app.ui.Answer(MsgButton::Yes);
    club.app.ui.Answer(MsgButton::Yes);
    // Two Yes answers confirm the flag, and the three placed entries are stored as flagged.
    EXPECT_EQ(ExecEntryAction(ctx, c, EntryAction::Flag).outcome, EntryActionOutcome::Done);
    EXPECT_TRUE(club.app.ui.Saw(
        "3 Entries were found matching the specified criteria - Do you want to \"Flag\" these Entries?"));
    // All six March rows show again after flagging.
    EXPECT_EQ(ctx.db.entries.RecordCount(), 6);
    int flagged = 0;
    for (int r = 0; r < 6; ++r)
        flagged += ctx.db.entries.GetValue(r, FieldName::Flagged).AsString() == "Yes";
    EXPECT_EQ(flagged, 3);

    // View keeps the criteria filter for the viewer; Exclude Flagged leaves the three out.
    c = club.Criteria();
    c.excludeFlagged = true;
    club.app.ui.Answer(MsgButton::Yes);
    club.app.ui.Answer(MsgButton::Yes);
    // The three unflagged rows match, and View leaves the list filtered to just them.
    EXPECT_EQ(ExecEntryAction(ctx, c, EntryAction::View).matched, 3);
    EXPECT_EQ(ctx.db.entries.RecordCount(), 3);
}

TEST(EntryActions, CopySortsIntoSafeSubFolders) {
    ActionClub club;
    EntryActionCriteria c = club.Criteria();
    // Awards 2 to 4 take the three awarded entries; the levels choose award, score and category
    // folders but not position, so Gold with a mark of 21 in Monochrome lands in
    // Gold/Score_21/Cat_Monochrome.
    c.awardFrom = 2, c.awardTo = 4;
    const QString out = club.app.Path("out");
    club.app.ui.Answer(MsgButton::Yes);
    club.app.ui.Answer(MsgButton::Yes);
    club.app.ui.Choose(out);
    const EntryActionResult r = ExecEntryAction(club.ctx, c, EntryAction::Copy, {true, true, false, true});
    EXPECT_EQ(r.copy.copied, 3);
    EXPECT_TRUE(QFile::exists(out + "/Gold/Score_21/Cat_Monochrome/m1-entry 2.jpg"));
    EXPECT_TRUE(QFile::exists(out + "/Bronze/Score_20/Cat_Open/o1-entry 1.jpg"));
}
