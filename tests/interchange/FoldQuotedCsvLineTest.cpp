/*
 * Tests FoldQuotedCsvLine, which splits one CSV line into trimmed cells. It keeps a quoted part
 * that holds commas as one cell, turns a doubled quote into one, and drops a single empty cell
 * after the last comma. It returns how many cells it left in the list. A table of named cases goes
 * through one parameterised test whose list starts with a stale value. Two plain tests then set
 * the trailing-comma rule against SplitCsvLine and feed it very long lines.
 */
#include "interchange/FoldQuotedCsvLine.h"
#include "interchange/SplitCsvLine.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: name labels the case in failure output and in PrintTo, line is the input,
// and expected is the full list of cells, whose size is also the expected return value.
struct FoldCase {
    const char* name;
    QString line;
    QStringList expected;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const FoldCase& c, std::ostream* os) {
    *os << c.name;
}

class FoldQuotedCsvLineCases : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldQuotedCsvLineCases, YieldsTheExpectedValues) {
    const FoldCase& c = GetParam();
    // Seeded with a value no case expects, so a result that appends to the list instead of
    // replacing it fails the equality check below.
    QStringList values{QStringLiteral("left over")};
    EXPECT_EQ(FoldQuotedCsvLine(c.line, values), c.expected.size()) << c.name;
    EXPECT_EQ(values, c.expected) << c.name;
}

// Test names come from the index (case0, case1, ...) because the descriptive names hold spaces and
// punctuation that gtest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    Lines, FoldQuotedCsvLineCases,
    testing::Values(FoldCase{"plain", "a,b,c", {"a", "b", "c"}},
                    FoldCase{"values are trimmed", " a , b\t, c ", {"a", "b", "c"}},
                    FoldCase{"empty middle cell stays", "a,,b", {"a", "", "b"}},
                    FoldCase{"trailing empty cell is dropped", "a,b,", {"a", "b"}},
                    FoldCase{"leading empty cell stays", ",a", {"", "a"}}, FoldCase{"empty line", "", {}},
                    FoldCase{"salon member line with a quoted name",
                             "Salon A,20240101,\"Smith, John\",3,1",
                             {"Salon A", "20240101", "Smith, John", "3", "1"}},
                    FoldCase{"quoted part with blanks around it", "a , \" b, c \" , d", {"a", "b, c", "d"}},
                    FoldCase{"whole line quoted", "\"a,b\"", {"a,b"}},
                    FoldCase{"two quoted parts", "\"a,b\",x,\"c,d\"", {"a,b", "x", "c,d"}},
                    FoldCase{"quoted empty cell", "x,\"\",y", {"x", "", "y"}},
                    FoldCase{"a doubled quote stands for one", "\"a\"\"b\",c", {"a\"b", "c"}},
                    FoldCase{"quotes inside a plain cell stay",
                             "The \"Golden Lens\" Salon,20260215,1",
                             {"The \"Golden Lens\" Salon", "20260215", "1"}},
                    FoldCase{"an undoubled quote inside a quoted cell stays",
                             "S,20260215,\"Botha, Koos \"KK\" \",0,1",
                             {"S", "20260215", "Botha, Koos \"KK\"", "0", "1"}},
                    FoldCase{"quoted name with doubled quotes",
                             "S,20260215,\"Botha, Koos \"\"KK\"\"\",0,1",
                             {"S", "20260215", "Botha, Koos \"KK\"", "0", "1"}},
                    FoldCase{"unmatched quote ends folding", "a,\"b,c", {"a", "b", "c"}},
                    FoldCase{"spreadsheet-saved blank line", ",,,,", {"", "", "", ""}},
                    FoldCase{"header with two trailing commas",
                             "SalonName,SalonDate,MemberCount,,",
                             {"SalonName", "SalonDate", "MemberCount", ""}}),
    [](const testing::TestParamInfo<FoldCase>& info) { return "case" + std::to_string(info.index); });

// The same input gives two cells here but three from SplitCsvLine, which keeps the empty cell
// after the last comma.
TEST(FoldQuotedCsvLine, TrailingCommaDiffersFromSplitCsvLine) {
    QStringList values;
    EXPECT_EQ(FoldQuotedCsvLine(QStringLiteral("a,b,"), values), 2);
    EXPECT_EQ(SplitCsvLine(QStringLiteral("a,b,")).size(), 3);
}

// One values list is reused across the calls, so each check also relies on a call replacing what
// the previous one left.
TEST(FoldQuotedCsvLine, HostileLinesNeitherCrashNorHang) {
    QStringList values;
    // An opening quote and 150,000 doubled ones, never closed: one cell of the quotes after the first.
    EXPECT_EQ(FoldQuotedCsvLine(QString(300001, QLatin1Char('"')), values), 1);
    // 300,000 commas make 300,001 empty cells, and dropping the trailing one leaves 300,000.
    EXPECT_EQ(FoldQuotedCsvLine(QString(300000, QLatin1Char(',')), values), 300000);
    QString many;
    for (int i = 0; i < 100000; ++i)
        many += QStringLiteral("\"x,y\",");
    // Each repeat adds a quoted cell and a comma, so the final empty cell is dropped and 100,000
    // cells remain, the first keeping its inner comma.
    EXPECT_EQ(FoldQuotedCsvLine(many, values), 100000);
    EXPECT_EQ(values.first(), QStringLiteral("x,y"));
}

} // namespace
