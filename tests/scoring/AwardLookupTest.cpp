/*
 * Tests award lookup. GetAward picks the range string for a member's star rating, which it gets
 * through a RatingLookup callback. FindAward finds the first "lo - hi" piece that contains the
 * score and returns the award at the matching list position. Defaults() reads settings from an
 * empty in-memory store, so these tests use the default awards and ranges.
 */
#include "scoring/AwardLookup.h"
#include "scoring/AwardDefaults.h"
#include "scoring/AwardSettings.h"
#include "scoring/ScoringFakes.h"
#include "support/TempWorkFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
AwardLists Defaults() {
    MemoryIniStore empty;
    AwardLists awards;
    ReadAwardSettings(empty, awards);
    return awards;
}

// A lookup that ignores the member number and always reports the given rating.
RatingLookup Rating(const QString& rating) {
    return [rating](int) { return std::optional<QString>(rating); };
}
} // namespace

TEST(GetAward, DefaultRangesByRating) {
    const AwardLists awards = Defaults();
    struct Case {
        QString rating;
        int score;
        QString award;
    };
    // An empty or unknown rating scores like 1 star: 10 is Bronze only in that table. "M" uses a
    // table where 15 gets nothing and 16 is Bronze, as in the 4 to 6 star defaults.
    const Case cases[] = {
        {"1", 9, ""},        {"1", 10, "Bronze"}, {"1", 13, "Bronze"}, {"1", 14, "Silver"},
        {"1", 26, "Gold"},   {"1", 27, "Merit"},  {"1", 30, "Merit"},  {"M", 15, ""},
        {"M", 16, "Bronze"}, {"", 10, "Bronze"},  {"2", 11, ""},       {"2", 12, "Bronze"},
        {"3", 21, "Silver"}, {"5", 24, "Gold"},   {"x", 10, "Bronze"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAward(awards, 7, c.score, 30, Rating(c.rating)), c.award)
            << c.rating.toStdString() << " " << c.score;
}

TEST(GetAward, OutOfRangeScoresNeverLookUpTheMember) {
    const AwardLists awards = Defaults();
    int lookups = 0;
    const RatingLookup counting = [&](int) {
        ++lookups;
        return std::optional<QString>(QStringLiteral("1"));
    };
    // Scores of zero or less, scores above the maximum and a zero second argument are all rejected
    // before the callback runs; the counter stays at 0.
    for (int score : {0, -3, 31})
        EXPECT_EQ(GetAward(awards, 7, score, 30, counting), QString());
    EXPECT_EQ(GetAward(awards, 0, 20, 30, counting), QString());
    EXPECT_EQ(lookups, 0);
    // A member that cannot be found has no award.
    EXPECT_EQ(GetAward(awards, 7, 20, 30, [](int) { return std::optional<QString>(); }), QString());
}

TEST(FindAward, PiecesAndPlaceholder) {
    const QStringList awards{"", " <none> ", "Bronze", "Silver"};
    QString award = "stale";
    // The placeholder in any case is found with no award text.
    EXPECT_TRUE(FindAward(awards, "0 - 5|6 - 8|9 - 10", 3, award));
    EXPECT_EQ(award, QString());
    EXPECT_TRUE(FindAward(awards, "0 - 5|6 - 8|9 - 10", 6, award));
    EXPECT_EQ(award, "Bronze");
    // Blanks around numbers are trimmed; first matching range wins.
    EXPECT_TRUE(FindAward(awards, " 000 -  005 | 004 - 010 ", 4, award));
    // Score 4 lies in both pieces; the first maps to the placeholder, so the award is empty.
    EXPECT_EQ(award, QString());
    // Empty pieces and pieces without the separator contribute nothing: later ranges move down a place.
    EXPECT_TRUE(FindAward(awards, "0 - 5||junk|6 - 10", 7, award));
    EXPECT_EQ(award, "Bronze");
    // False means no piece held the score: blanks only, "6-10" without the spaced separator, or
    // bounds that are not numbers.
    EXPECT_FALSE(FindAward(awards, "   ", 1, award));
    EXPECT_FALSE(FindAward(awards, "0 - 5|6-10", 7, award));
    EXPECT_FALSE(FindAward(awards, "a - b|0 - x", 0, award));
}

TEST(FindAward, RangeBeyondTheAwardListIsLoggedAndNotFound) {
    TestApp app;
    QString award;
    // Score 8 is in the second piece, which would map past the end of a two-entry list. FindAward
    // returns false and writes an error line through the passed log.
    EXPECT_FALSE(FindAward({"", "<None>"}, "0 - 5|6 - 10", 8, award, &app.ctx->log));
    QFile log(app.ctx->log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("20:30:00 - FindAward - Error: "));
}
