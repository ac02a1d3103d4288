/*
 * Tests the default award range tables and the checker that validates them. DefaultRangeCells
 * builds zero-padded "lo - hi" cells for a star rating and a maximum score. DefaultRangeCeil is
 * checked against the long double ceiling of a percentage of the maximum. CheckAwardRanges returns
 * message lines for scores that have no award or more than one. JoinRangeCells turns cells back
 * into the bar-separated setting string.
 */
#include "scoring/AwardDefaults.h"
#include "scoring/AwardLookup.h"
#include "scoring/AwardRangeCheck.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// At maximum 30, the generated cells joined with bars must equal the stored default string for
// each rating from 1 to 6.
TEST(LoadDefaults, HighestScore30GivesTheDefaultRangeStrings) {
    for (int rating = 1; rating <= 6; ++rating)
        EXPECT_EQ(DefaultRangeCells(rating, 30).join('|'), DefaultAwardRange(rating)) << rating;
}

TEST(LoadDefaults, OtherMaximaFollowTheTable) {
    // 0.3 x 100 in extended precision lies just above 30.
    EXPECT_EQ(DefaultRangeCells(1, 100),
              QStringList({"000 - 031", "032 - 043", "044 - 056", "057 - 086", "087 - 100"}));
    // With a maximum of 10, the upper ranges shrink to single scores such as "008 - 008".
    EXPECT_EQ(DefaultRangeCells(6, 10),
              QStringList({"000 - 005", "006 - 007", "008 - 008", "009 - 009", "010 - 010"}));
    // A maximum of 999 still fits the three-digit padding, and the last range ends at the maximum.
    EXPECT_EQ(DefaultRangeCells(3, 999).last(), "861 - 999");
}

TEST(LoadDefaults, EveryMaximumGivesValidRanges) {
    const QStringList awards{"", "<None>", "Bronze", "Silver", "Gold", "Merit"};
    // For each maximum, the six ratings together must leave no score uncovered or covered twice,
    // so the checker returns an empty list.
    for (int max : {5, 7, 13, 30, 50, 99, 100, 250, 999}) {
        QList<QStringList> columns;
        for (int rating = 1; rating <= 6; ++rating)
            columns.append(DefaultRangeCells(rating, max));
        EXPECT_EQ(CheckAwardRanges(awards, columns, max), QStringList()) << max;
    }
}

TEST(LoadDefaults, CeilingMatchesExtendedPrecisionWhereAvailable) {
    // The expected values come from long double ceilings, so they only match where long double has
    // a 64-bit mantissa; elsewhere the test is skipped.
    if constexpr (std::numeric_limits<long double>::digits != 64) {
        GTEST_SKIP() << "no 80-bit long double here";
    } else {
        const struct {
            int percent;
            long double f;
        } fractions[] = {{30, 0.3L},  {36, 0.36L}, {43, 0.43L}, {50, 0.5L}, {56, 0.56L},
                         {63, 0.63L}, {70, 0.7L},  {76, 0.76L}, {86, 0.86L}};
        for (const auto& fr : fractions)
            for (int max = 5; max <= 999; ++max) {
                // volatile keeps the product stored as a long double before std::ceil. Each of the
                // nine percentages is checked for every maximum from 5 to 999, and ASSERT stops at
                // the first mismatch.
                volatile long double product = fr.f * static_cast<long double>(max);
                ASSERT_EQ(DefaultRangeCeil(fr.percent, max), static_cast<int>(std::ceil(product)))
                    << fr.percent << " x " << max;
            }
    }
}

TEST(RangeCheck, GapsAndOverlapsGiveTheirLines) {
    const QStringList awards{"", "<None>", "Bronze", "Silver", "Gold", "Merit"};
    QList<QStringList> columns;
    for (int rating = 1; rating <= 6; ++rating)
        columns.append(DefaultAwardRange(rating).split('|'));
    EXPECT_TRUE(CheckAwardRanges(awards, columns, 30).isEmpty());

    // Two 1-star ranges covering 12, and the last range narrowed so 30 is uncovered.
    columns[0][1] = "010 - 012";
    // Cell 1 now ends at 12 and cell 2 starts at 12, so score 12 is covered twice.
    columns[0][2] = "012 - 017";
    columns[0][4] = "027 - 029";
    // Within one rating, the missing-score line comes before the duplicate line, even though 30 is
    // the higher score.
    EXPECT_EQ(CheckAwardRanges(awards, columns, 30),
              QStringList({"No award for Star Rating: 1 and Score: 30",
                           "Duplicate award for Star Rating: 1 and Score: 12"}));

    // Coverage lines of every rating come before any duplicate line.
    columns[5][0] = "000 - 016";
    // Rating 6's first cell now ends at 16, while its next default cell starts at 016, which gives
    // the third line.
    const QStringList lines = CheckAwardRanges(awards, columns, 30);
    EXPECT_EQ(lines, QStringList({"No award for Star Rating: 1 and Score: 30",
                                  "Duplicate award for Star Rating: 1 and Score: 12",
                                  "Duplicate award for Star Rating: 6 and Score: 16"}));
}

TEST(RangeCheck, JoinTrimsCellsAndDropsTheLastBar) {
    // Each cell is trimmed, an empty cell still contributes its bar, and no bar follows the last
    // cell; an empty list gives an empty string.
    EXPECT_EQ(JoinRangeCells({" 000 - 010 ", "", "011 - 030"}), "000 - 010||011 - 030");
    EXPECT_EQ(JoinRangeCells({}), QString());
}
