/*
 * Tests reading and writing award settings through an in-memory ini store. ReadAwardSettings fills
 * the award names, one range string per star rating and the award/point pairs, and falls back to
 * defaults for missing keys. WriteAwardSettings writes them back under the same keys, and reading
 * that output gives the same award names.
 */
#include "scoring/AwardSettings.h"
#include "scoring/AwardDefaults.h"
#include "scoring/ScoringFakes.h"

#include <gtest/gtest.h>

TEST(AwardSettings, MissingKeysGiveDefaults) {
    MemoryIniStore ini;
    AwardLists awards;
    ReadAwardSettings(ini, awards);
    // Index 0 of AwardStrings is an empty entry ahead of the stored awards, so Award1 lands at
    // index 1.
    EXPECT_EQ(awards.AwardStrings, QStringList({"", "<None>", "Bronze", "Silver", "Gold", "Merit"}));
    EXPECT_EQ(awards.AwardRanges[1], "000 - 009|010 - 013|014 - 017|018 - 026|027 - 030");
    EXPECT_EQ(awards.AwardRanges[2], "000 - 011|012 - 015|016 - 019|020 - 026|027 - 030");
    EXPECT_EQ(awards.AwardRanges[3], "000 - 013|014 - 017|018 - 021|022 - 026|027 - 030");
    for (int r = 4; r <= 6; ++r)
        EXPECT_EQ(awards.AwardRanges[r], "000 - 015|016 - 019|020 - 023|024 - 026|027 - 030");
    // The default pairs include Merit at 5 points and a "Monthly 1st Place" pair worth 1.
    ASSERT_EQ(awards.AwardPoints.size(), 5);
    EXPECT_EQ(awards.AwardPoints[3].Award, "Merit");
    EXPECT_EQ(awards.AwardPoints[3].Point, 5);
    EXPECT_EQ(awards.AwardPoints[4].Award, "Monthly 1st Place");
    EXPECT_EQ(awards.AwardPoints[4].Point, 1);
}

TEST(AwardSettings, DefaultPointsOnlyForAwardsInTheList) {
    MemoryIniStore ini;
    ini.Set("AwardCount", "2");
    ini.Set("Award1", "<None>");
    ini.Set("Award2", "GOLD");
    ini.Set("AwardPointsCnt", "0");
    AwardLists awards;
    ReadAwardSettings(ini, awards);
    EXPECT_EQ(awards.AwardStrings, QStringList({"", "<None>", "GOLD"}));
    ASSERT_EQ(awards.AwardPoints.size(), 2);
    // A count of 0 still gives defaults, filtered to the listed awards. "GOLD" matches the default
    // "Gold" pair regardless of case, and "Monthly 1st Place" is kept although it is not an award
    // name.
    EXPECT_EQ(awards.AwardPoints[0].Award, "Gold");
    EXPECT_EQ(awards.AwardPoints[1].Award, "Monthly 1st Place");
}

TEST(AwardSettings, PointLinesAndRoundTrip) {
    MemoryIniStore ini;
    ini.Set("AwardCount", "3");
    ini.Set("Award1", "<None>");
    ini.Set("Award2", "Commended");
    ini.Set("Award3", "Honours");
    ini.Set("AwardRanges1Star", "0 - 20|21 - 25|26 - 30");
    ini.Set("AwardPointsCnt", "4");
    ini.Set("AwardPoint1", " Commended = 4");
    ini.Set("AwardPoint2", "Honours=123456"); // only five characters are read
    ini.Set("AwardPoint3", "Monthly 2nd Place=x");
    ini.Set("AwardPoint4", "no separator");
    AwardLists awards;
    ReadAwardSettings(ini, awards);
    ASSERT_EQ(awards.AwardPoints.size(), 4);
    // Blanks around the name and the value are trimmed.
    EXPECT_EQ(awards.AwardPoints[0].Award, "Commended");
    EXPECT_EQ(awards.AwardPoints[0].Point, 4);
    EXPECT_EQ(awards.AwardPoints[1].Point, 12345);
    // A value that is not a number reads as 0, but the pair is kept.
    EXPECT_EQ(awards.AwardPoints[2].Point, 0);
    // A line without "=" gives a pair with an empty name.
    EXPECT_EQ(awards.AwardPoints[3].Award, QString());
    EXPECT_EQ(awards.AwardRanges[1], "0 - 20|21 - 25|26 - 30");
    // Ratings without a key keep their default string.
    EXPECT_EQ(awards.AwardRanges[6], DefaultAwardRange(6));

    MemoryIniStore out;
    WriteAwardSettings(out, awards);
    EXPECT_EQ(out.Get("AwardCount"), "3");
    EXPECT_EQ(out.Get("Award3"), "Honours");
    // With no master key read, the master range is written equal to the 6-star default.
    EXPECT_EQ(out.Get("AwardRangesMaster"), DefaultAwardRange(6));
    // Pairs without a name are not written.
    EXPECT_EQ(out.Get("AwardPointsCnt"), "3");
    EXPECT_EQ(out.Get("AwardPoint1"), "Commended=4");
    // The "x" value that was read as 0 is written back as 0.
    EXPECT_EQ(out.Get("AwardPoint3"), "Monthly 2nd Place=0");
    AwardLists back;
    ReadAwardSettings(out, back);
    EXPECT_EQ(back.AwardStrings, awards.AwardStrings);
    // Reading back loses the unnamed pair, which leaves three.
    EXPECT_EQ(back.AwardPoints.size(), 3);
}
