#include "interchange/CommaScanner.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(CommaScanner, WalksCellsUntrimmedAndLeavesTheRest) {
    CommaScanner s(QStringLiteral("E1, john smith,Sunset.JPG,7.9,x,y"));
    EXPECT_EQ(s.Next(), QStringLiteral("E1"));
    EXPECT_EQ(s.Next(), QStringLiteral(" john smith"));
    EXPECT_EQ(s.Next(), QStringLiteral("Sunset.JPG"));
    EXPECT_EQ(s.Next(), QStringLiteral("7.9"));
    EXPECT_EQ(s.Rest(), QStringLiteral("x,y"));
}

TEST(CommaScanner, LastCellWithoutCommaIsTheRestThenEmpty) {
    CommaScanner s(QStringLiteral("a,,b"));
    EXPECT_EQ(s.Next(), QStringLiteral("a"));
    EXPECT_EQ(s.Next(), QString());
    EXPECT_EQ(s.Next(), QStringLiteral("b"));
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(s.Next(), QString());
    EXPECT_EQ(s.Rest(), QString());
}

TEST(CommaScanner, QuotesAreNotInterpreted) {
    CommaScanner s(QStringLiteral("\"Smith, John\",3"));
    EXPECT_EQ(s.Next(), QStringLiteral("\"Smith"));
    EXPECT_EQ(s.Next(), QStringLiteral(" John\""));
}

TEST(CommaScanner, OtherSeparatorsAndMarkers) {
    CommaScanner s(QStringLiteral("1,Smith~John,x,3 Star,Open,y,72"));
    s.Next();
    EXPECT_EQ(s.NextUpTo(QLatin1Char('~')), QStringLiteral("Smith"));
    EXPECT_EQ(s.Next(), QStringLiteral("John"));
    EXPECT_FALSE(s.SkipPast(QStringLiteral(",Master,")));
    EXPECT_EQ(s.Rest(), QStringLiteral("x,3 Star,Open,y,72"));
    EXPECT_TRUE(s.SkipPast(QStringLiteral(",3 Star,")));
    EXPECT_EQ(s.Next(), QStringLiteral("Open"));
}

} // namespace
