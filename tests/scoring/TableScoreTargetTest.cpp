/*
 * Checks that a TableScoreTarget bound to one entry id finds that entry and reads its member, even
 * while the member list is filtered to nobody. It also checks that mark, judge, award and
 * per-judge fields set on the target reach the table file on Save. The second test drives a
 * ScoreCapture over the same target with three weighted judges. It checks that the panel score is
 * on disk, and the entries table back in Browse, once the typed marks have been handled.
 */
#include "scoring/TableScoreTarget.h"
#include "core/JudgePanel.h"
#include "core/Settings.h"
#include "scoring/KeyedScoring.h"
#include "scoring/ScoreCapture.h"
#include "scoring/ScoringSources.h"
#include "scoring/WinnersMonthFixture.h"

namespace {
// The names are passed through unchanged, padding included; the entry name is simply first, a
// space, then last.
void AddMember(AppContext& ctx, const QString& first, const QString& last, const QString& rating) {
    SeedMember(ctx.db.members,
               {.last = last, .first = first, .entryName = first + " " + last, .rating = rating});
}
} // namespace

TEST(TableScoreTarget, ReadsAndWritesTheEntryAndItsMember) {
    WinnersMonth m;
    AddMember(m.ctx, " Ann ", " O'Brien ", "3");
    const qint64 id = m.Add({std::nullopt});
    m.Add({20});
    // The member list is filtered to nobody; the lookup still finds the member and restores the filter.
    m.ctx.db.members.SetFilter(Predicate::Eq("Rating", "M"));

    TableScoreTarget target(m.ctx, id);
    EXPECT_TRUE(target.Found());
    EXPECT_FALSE(TableScoreTarget(m.ctx, 99).Found());
    // Member 1 is the first member seeded, and WinnersMonth::Add links each entry it creates to
    // member 1.
    EXPECT_EQ(target.MemberID(), 1);
    EXPECT_EQ(target.MemberName(), "Ann O'Brien");
    // MemberRating takes a member id: member 1 was seeded with rating "3", while id 5 was never
    // seeded and gives no rating.
    EXPECT_EQ(target.MemberRating(1), QString("3"));
    EXPECT_EQ(target.MemberRating(5), std::nullopt);
    // Still zero rows, so the Rating = M filter set above is in place again after the member
    // lookups.
    EXPECT_EQ(m.ctx.db.members.RecordCount(), 0);

    target.SetMark(24);
    target.SetJudge("Panel");
    target.SetAward("Merit");
    target.SetJudgeName(2, "Bob");
    target.SetJudgeMark(2, 7.5);
    EXPECT_EQ(target.Mark(), 24);
    ASSERT_TRUE(target.Save());
    // FileField reloads the table from its file, so these checks see only what Save wrote.
    EXPECT_EQ(m.FileField(id, "Mark").AsInt(), 24);
    EXPECT_EQ(m.FileField(id, "Judge").AsString(), "Panel");
    EXPECT_EQ(m.FileField(id, "J2").AsString(), "Bob");
    EXPECT_EQ(m.FileField(id, "M2").AsFloat(), 7.5);
    EXPECT_EQ(target.JudgeMark(2), 7.5);
    // Only judge 2 was given a mark, so judge 3 has none.
    EXPECT_EQ(target.JudgeMark(3), std::nullopt);
}

// Weighted 40/30/30 with three marks of 24 is exactly 24: the stored score must be 24, and on disk as soon
// as Enter has been handled.
TEST(TableScoreTarget, PanelScoreIsOnDiskWhenEnterReturns) {
    WinnersMonth m;
    AddMember(m.ctx, "Ann", "Lee", "1");
    const qint64 id = m.Add({std::nullopt});
    // Weights 40/30/30 on three marks of 24 give 0.4×24 + 0.3×24 + 0.3×24 = 24, so there is no
    // rounding to hide a wrong store.
    m.ctx.judges.Judges = {"A", "B", "C"};
    m.ctx.judges.JudgeWeights = {40, 30, 30};
    const ScoringOptions options = ScoringOptionsFrom(m.ctx.settings);
    ScoreCapture capture(m.ctx.judges, options, m.ctx.awards, m.ctx.ui);
    TableScoreTarget target(m.ctx, id);
    capture.SetTarget(&target);
    capture.Restart();
    const KeyedScoreResult r = TypeScore(capture, {"24", "24", "24"}, std::nullopt);
    ASSERT_TRUE(r.ok) << r.failure.toStdString();
    EXPECT_EQ(m.FileField(id, "Mark").AsInt(), 24);
    EXPECT_EQ(m.FileField(id, "Judge").AsString(), "Panel");
    // Browse shows that no edit is left open on the entries table after the score was stored.
    EXPECT_EQ(m.ctx.db.entries.State(), TableState::Browse);
}
