/*
 * Tests for turning a website's HTML member export into comma-separated lines. IsWebsiteHtmlExport
 * judges a page by its first line alone. PHPToCSV rewrites the list in place into a title line, a
 * header line and one line per table row. When it fails, it returns false, fills the error text
 * and leaves the list as it was.
 */
#include "interchange/PHPToCSV.h"
#include "interchange/SplitCsvLine.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(PHPToCSV, OnlyAnExactHtmlFirstLineMakesAWebsiteDownload) {
    const struct {
        const char* first;
        bool html;
    } cases[] = {
        {"<html>", true},       {"<HTML>", true},
        {"<Html>", true},       {"<html lang=\"en\">", false}, // attributes: read as comma-separated lines
        {" <html>", false},     {"<html> ", false},
        {"ID,USERNAME", false}, {"", false},
    };
    // Each case puts "<head>" after the first line under test. Only the bare tag counts, in any
    // letter case and with nothing before or after it.
    for (const auto& c : cases)
        EXPECT_EQ(IsWebsiteHtmlExport({QString::fromUtf8(c.first), "<head>"}), c.html) << c.first;
    // An empty list has no first line, so it is not a website export.
    EXPECT_FALSE(IsWebsiteHtmlExport({}));
}

TEST(PHPToCSV, TitleHeaderAndRowsBecomeCommaSeparatedLines) {
    QStringList lines{
        "<HTML>",
        "<head><TITLE> Members </TITLE></head>",
        "<body><table border=1><tr><th bgcolor=#00ff00>ID</th><th bgcolor=#00ff00>NAME</th>"
        "<TH>NOTE</TH></tr>",
        "<tr>",
        "<td>12</td>",
        "<TD> Smith, John </TD>",
        "<td>Tom &amp; Jerry</td>",
        "</tr>",
        "",
        "<tr>",
        "<td>13</td>",
        "<td>first line", // a cell of three lines whose last holds only the closing tag
        "second line",
        "</td>",
        "<td>&nbsp;</td>",
        "</tr>",
        "<tr><td align=right>14</td><td>Lee, Ann</td><td>x</td></tr>",
        "</table></body></html>",
    };
    // Row 13 shows two cell rules: a cell spread over three lines is joined with "|", and "&nbsp;"
    // gives an empty last cell, so the line is "13,first line|second line,".
    ASSERT_TRUE(PHPToCSV(lines));
    const QStringList expected{
        "Members,,", // the title and a comma less than the columns
        "ID,NAME,NOTE", "12,\"Smith, John\",Tom & Jerry", "13,first line|second line,", "14,\"Lee, Ann\",x",
    };
    EXPECT_EQ(lines, expected);
}

// A decoded quote goes into a quoted cell, doubled: the line splits into the cells of the row.
TEST(PHPToCSV, QuotesFromEntitiesAreDoubledInsideQuotedCells) {
    QStringList lines{"<html>", "<table><tr><th>ID</th><th>NAME</th><th>EMAIL</th><th>NICK</th></tr>",
                      "<tr><td>7</td><td>Botha, Koos &quot;KK&quot;</td><td>koos@x.org</td>"
                      "<td>&quot;KK&quot;</td></tr>",
                      "</table></html>"};
    ASSERT_TRUE(PHPToCSV(lines));
    EXPECT_EQ(lines.last(), "7,\"Botha, Koos \"\"KK\"\"\",koos@x.org,\"\"\"KK\"\"\"");
    // SplitCsvLine undoes the quoting and turns each doubled quote back into one. In the cells it
    // returns, the spaces of "Botha, Koos" come back as "^".
    EXPECT_EQ(SplitCsvLine(lines.last()), (QStringList{"7", "Botha,^Koos^\"KK\"", "koos@x.org", "\"KK\""}));
}

TEST(PHPToCSV, APageWithoutCellsFailsAndKeepsItsLines) {
    const QStringList page{"<html>", "<body><table><tr><th>ID</th></tr></table></body>", "</html>"};
    QStringList lines = page;
    QString error;
    EXPECT_FALSE(PHPToCSV(lines, &error));
    EXPECT_FALSE(error.isEmpty());
    // A page with a header row but no <td> cell is refused, and the list stays equal to the page.
    EXPECT_EQ(lines, page);
}

} // namespace
