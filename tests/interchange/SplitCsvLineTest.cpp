/*
 * Checks SplitCsvLine, the splitter for one line of comma-separated text, against a table of lines
 * and the cells each must yield. The split cells still carry carets where spaces were and keep the
 * guard around guarded cells. Two tests show how a caller finishes those cells with
 * CaretsToSpaces, RemoveCarets and ReadGuardedCell. A last test feeds very long and odd lines to
 * show the splitter still returns.
 */
#include "interchange/SplitCsvLine.h"
#include "interchange/CsvCells.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One table row: a readable name, the input line and the exact list of cells it must give.
struct SplitCase {
    const char* name;
    QString line;
    QStringList expected; // as split, carets still in place
};

// GoogleTest calls this to print a parameter, so a failing row is shown by its name rather than as
// raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitCsvLineCases : public testing::TestWithParam<SplitCase> {};

// Compares the whole list, so an extra or missing empty cell fails just as a wrong cell does.
TEST_P(SplitCsvLineCases, YieldsTheExpectedCells) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitCsvLine(c.line), c.expected) << c.name;
}

const QString Q = QStringLiteral("\"");

// The generated test names are only case0, case1 and so on by index; the readable name reaches the
// output through PrintTo and the streamed message. Note that an empty line gives no cells at all,
// while a line of only blanks gives one caret cell.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCsvLineCases,
    testing::Values(
        SplitCase{"plain", "a,b,c", {"a", "b", "c"}}, SplitCase{"empty middle cell", "a,,b", {"a", "", "b"}},
        SplitCase{"two empty middle cells", "a,,,b", {"a", "", "", "b"}},
        SplitCase{"trailing comma gives an empty last cell", "a,", {"a", ""}},
        SplitCase{"two trailing commas", "a,,", {"a", "", ""}},
        SplitCase{"leading comma gives an empty first cell", ",a", {"", "a"}},
        SplitCase{"empty line", "", {}}, SplitCase{"only blanks", "\t \t", {"^"}},
        SplitCase{"spaces become carets", "Van der Merwe,x", {"Van^der^Merwe", "x"}},
        SplitCase{"tabs separate and are skipped", "\ta\t,\tb", {"a", "b"}},
        SplitCase{"a tab inside a value splits it", "a\tb,c", {"a", "b", "c"}},
        SplitCase{"quoted cell with a comma and a space", "1,\"Smith, John\",2", {"1", "Smith,^John", "2"}},
        SplitCase{"doubled quotes inside a quoted cell", "\"say \"\"hi\"\"\",x", {"say^\"hi\"", "x"}},
        SplitCase{"quoted empty cell", "\"\",\"\"", {"", ""}},
        SplitCase{"unterminated quote runs to the end", "a,\"open, never", {"a", "open,^never"}},
        SplitCase{"text after a closing quote is a cell of its own", "\"ab\"cd,e", {"ab", "cd", "e"}},
        SplitCase{"guarded cell keeps its guard", "x,=\"0821234567\"", {"x", "=\"0821234567\""}},
        SplitCase{"empty guarded cells", "x,=\"\",=\"\"", {"x", "=\"\"", "=\"\""}},
        SplitCase{"five cells, quoted name and guarded phone",
                  "12,Smith,John,\"Smith, John\",=\"0821234567\"",
                  {"12", "Smith", "John", "Smith,^John", "=\"0821234567\""}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return "case" + std::to_string(info.index); });

// The quoted name keeps its comma, and its space comes back through CaretsToSpaces. The phone "082
// 123 4567" splits as "=\"082^123^4567\"". RemoveCarets then drops the carets, so ReadGuardedCell
// gets digits with no gaps and strips the guard, giving "0821234567".
TEST(SplitCsvLine, CallerTurnsCaretsBackAndReadsTheGuardedCell) {
    const QStringList cells = SplitCsvLine(QStringLiteral("12,Smith,John,\"Smith, John\",=\"082 123 4567\""));
    ASSERT_EQ(cells.size(), 5);
    EXPECT_EQ(CaretsToSpaces(cells[3]), QStringLiteral("Smith, John"));
    EXPECT_EQ(ReadGuardedCell(RemoveCarets(cells[4])), QStringLiteral("0821234567"));
}

TEST(SplitCsvLine, HostileLinesNeitherCrashNorHang) {
    // Each comma ends a cell and a trailing comma adds an empty last cell, so 200000 commas give
    // 200001 cells.
    const QString huge = QString(200000, QLatin1Char(','));
    EXPECT_EQ(SplitCsvLine(huge).size(), 200001);
    // A line of nothing but quote characters still comes back as one cell.
    const QString quotes = QString(200001, QLatin1Char('"'));
    EXPECT_EQ(SplitCsvLine(quotes).size(), 1);
    QString mixed;
    for (int i = 0; i < 50000; ++i)
        mixed += QStringLiteral("\"a\"\"b,\t\x01\xFF");
    EXPECT_FALSE(SplitCsvLine(mixed).isEmpty());
    // A line holding a single NUL character yields no cells, the same as the empty line in the
    // table.
    EXPECT_EQ(SplitCsvLine(QString(QChar(0))).size(), 0);
}

} // namespace
