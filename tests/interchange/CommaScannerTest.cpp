/*
 * Checks CommaScanner, a reader that walks one comma-separated line with a read position that each
 * call moves forward, so the order of calls in each test decides which cell comes back. Next
 * splits at every comma and keeps cells exactly as written. NextCell and RestCell also undo the
 * quoting that CsvLine::Cell writes. NextUpTo, SkipPast and Rest read around other separators and
 * markers.
 */
#include "interchange/CommaScanner.h"

#include "PrintQt.h"

#include <gtest/gtest.h>

namespace {

// The blank at the start of the second cell is kept. Rest then hands back everything after the
// fourth comma in one piece, commas included.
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
    // Two commas in a row give an empty cell rather than being skipped.
    EXPECT_EQ(s.Next(), QString());
    // The last cell has no comma after it, so Next takes it up to the end of the line and the
    // scanner then reports AtEnd.
    EXPECT_EQ(s.Next(), QStringLiteral("b"));
    EXPECT_TRUE(s.AtEnd());
    // Past the end, Next and Rest both give an empty string instead of failing.
    EXPECT_EQ(s.Next(), QString());
    EXPECT_EQ(s.Rest(), QString());
}

TEST(CommaScanner, QuotesAreNotInterpreted) {
    CommaScanner s(QStringLiteral("\"Smith, John\",3"));
    // Next splits inside the quotes, so a quoted name comes back as two cells with the quote
    // characters still on them.
    EXPECT_EQ(s.Next(), QStringLiteral("\"Smith"));
    EXPECT_EQ(s.Next(), QStringLiteral(" John\""));
}

// Cells as CsvLine::Cell writes them come back whole; anything else reads as Next() reads it.
TEST(CommaScanner, QuotedCellsReadBackWhole) {
    struct Case {
        const char* line;
        QStringList cells; // by NextCell, then RestCell for the last
    };
    const QList<Case> cases{
        {"\"Smith, J\",25,\"1,Gold\"", {"Smith, J", "25", "1,Gold"}},
        {"\"Ann \"\"Bo\"\" Lee\",\"\"\"\"", {"Ann \"Bo\" Lee", "\""}},
        {"\"\",x,\"\"", {"", "x", ""}},
        {" \"a,b\" ,c", {"a,b", "c"}},                  // blanks around the quotes
        {"\"Bo,25,Gold", {"\"Bo", "25", "Gold"}},       // never closed: plain cells
        {"\"Bo\" Lee,25,x", {"\"Bo\" Lee", "25", "x"}}, // text after the quote: plain
        {"a,b,\"Gold\" Star", {"a", "b", "\"Gold\" Star"}},
        {"a,b,\"Gold\",x", {"a", "b", "\"Gold\",x"}}, // the rest is more than one cell
        {"plain,cells", {"plain", "cells"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CommaScanner s(QString::fromUtf8(c.line));
        QStringList got;
        // All cells but the last are read with NextCell, so a two-cell case makes one NextCell
        // call and RestCell takes the rest.
        for (int i = 0; i + 1 < c.cells.size(); ++i)
            got << s.NextCell();
        got << s.RestCell();
        EXPECT_EQ(got, c.cells);
    }
    // A lone quoted cell: NextCell unquotes it and reaches the end, and a further NextCell gives
    // an empty string.
    CommaScanner done(QStringLiteral("\"a\""));
    EXPECT_EQ(done.NextCell(), QStringLiteral("a"));
    EXPECT_TRUE(done.AtEnd());
    EXPECT_EQ(done.NextCell(), QString());
}

TEST(CommaScanner, OtherSeparatorsAndMarkers) {
    CommaScanner s(QStringLiteral("1,Smith~John,x,3 Star,Open,y,72"));
    s.Next();
    EXPECT_EQ(s.NextUpTo(QLatin1Char('~')), QStringLiteral("Smith"));
    EXPECT_EQ(s.Next(), QStringLiteral("John"));
    // A marker that is not found returns false and leaves the position unchanged, as the following
    // Rest shows.
    EXPECT_FALSE(s.SkipPast(QStringLiteral(",Master,")));
    EXPECT_EQ(s.Rest(), QStringLiteral("x,3 Star,Open,y,72"));
    // Rest did not move the position, so the marker is still ahead. SkipPast moves past its last
    // comma, and Next reads Open.
    EXPECT_TRUE(s.SkipPast(QStringLiteral(",3 Star,")));
    EXPECT_EQ(s.Next(), QStringLiteral("Open"));
}

} // namespace
