/*
 * Table-driven tests of the award box text built from the three include options, the member id,
 * the mark, the award and the category. Each case sets the options and hides every member behind a
 * filter. It then builds the text and checks it, the fixed display time, and that the filter is
 * back in force afterwards. A separate test checks that a message argument replaces everything,
 * trimmed, with a display time of -1.
 */
#include "viewer/AwardBoxText.h"

#include "ViewerFixture.h"

namespace {
// name becomes the test's suffix through the instantiation's name generator.
struct AwardCase {
    const char* name;
    bool score, award, member;
    int memberId;
    int mark;
    const char* awardText;
    const char* category;
    const char* expected;
};

class AwardBoxTextTable : public ::testing::TestWithParam<AwardCase> {};

TEST_P(AwardBoxTextTable, TextFollowsTheOptions) {
    const AwardCase& c = GetParam();
    ViewerMonth m;
    m.ctx.settings.AwardIncludeScore = c.score;
    m.ctx.settings.AwardIncludeAward = c.award;
    m.ctx.settings.AwardIncludeMemberName = c.member;
    // The member list's filter hides Ann Lee; the box still finds her, and the filter comes back.
    m.ctx.db.members.SetFilter(Predicate::Eq("LastName", "Nobody"));
    const AwardBoxText t = MakeAwardBoxText(m.ctx, c.memberId, c.mark, QString(),
                                            QString::fromUtf8(c.awardText), QString::fromUtf8(c.category));
    EXPECT_EQ(t.text, QString::fromUtf8(c.expected));
    // Every case expects 4000 when no message is given.
    EXPECT_EQ(t.displayTime, 4000);
    // An empty list after the call shows that the hiding filter is in force again.
    EXPECT_TRUE(m.ctx.db.members.IsEmpty());
}

// The cases show these rules: category Secret drops the name; a blank award with the award option
// on gives the photographer line; unknown member 99 drops the name; mark -1 or 31 drops the score,
// while 0 and 30 keep it; a double blank in the award becomes one blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, AwardBoxTextTable,
    ::testing::Values(
        AwardCase{"AllOn", true, true, true, 1, 25, "Gold", "Open", "25 Gold awarded to Ann Lee"},
        AwardCase{"NoAward", true, false, true, 1, 25, "Gold", "Open", "Score of 25 awarded to Ann Lee"},
        AwardCase{"NoScore", false, true, true, 1, 25, "Gold", "Open", "Gold awarded to Ann Lee"},
        AwardCase{"NoName", true, true, false, 1, 25, "Gold", "Open", "25 Gold awarded"},
        AwardCase{"Anonymous", true, true, true, 1, 25, "Gold", "Secret", "25 Gold awarded"},
        AwardCase{"AnonymousNoAward", true, false, true, 1, 25, "Gold", "Secret", "Score of 25 awarded"},
        AwardCase{"AnonymousNothing", false, false, true, 1, 25, "Gold", "Secret", ""},
        AwardCase{"Photographer", false, true, true, 1, 25, "", "Open", "Photographer: Ann Lee"},
        AwardCase{"UnknownMember", true, true, true, 99, 25, "Gold", "Open", "25 Gold awarded"},
        AwardCase{"NoScoreNoMember", true, false, false, 0, -1, "", "Open", ""},
        AwardCase{"ScoreAboveMax", true, true, true, 1, 31, "Gold", "Open", "Gold awarded to Ann Lee"},
        AwardCase{"ScoreAtMax", true, false, false, 0, 30, "", "Open", "Score of 30 awarded"},
        AwardCase{"ScoreZero", true, false, false, 0, 0, "", "Open", "Score of 0 awarded"},
        AwardCase{"DoubleBlankInAward", true, true, true, 1, 25, "Gold  Star", "Open",
                  "25 Gold Star awarded to Ann Lee"}),
    [](const ::testing::TestParamInfo<AwardCase>& i) { return std::string(i.param.name); });

// A message is trimmed and shown without any award text, and a display time of -1 keeps it up.
TEST(AwardBoxText, MessageIsShownAloneAndStays) {
    ViewerMonth m;
    const AwardBoxText t = MakeAwardBoxText(m.ctx, 1, -1, QStringLiteral("  Calculated score: 24  "),
                                            QStringLiteral("Gold"), QStringLiteral("Open"));
    EXPECT_EQ(t.text, "Calculated score: 24");
    EXPECT_EQ(t.displayTime, -1);
}
} // namespace
