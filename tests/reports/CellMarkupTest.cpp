/*
 * Checks the text helpers used by the report cells, each against literal inputs and their exact
 * expected outputs. Cell text is cleaned, split into lines at break markers, and then split into
 * bold and plain pieces, with the bold state carried from one line to the next. Words are
 * title-cased, and a lone capital N becomes 'n. Numbers are written with a fixed count of
 * decimals, and text is turned into single-byte code-page output.
 */
#include "reports/CellMarkup.h"
#include "reports/DecimalPointText.h"
#include "reports/PdfTitleCase.h"
#include "reports/WinAnsiText.h"

#include <gtest/gtest.h>

// Only a CR-LF pair becomes a <BR> marker, so the lone \n before "three" stays as it is.
TEST(CellMarkup, CleaningDropsNbspInAnyCaseAndTurnsCrLfIntoBreaks) {
    EXPECT_EQ(CleanCellText(QStringLiteral("A&nbsp;B&NBSP;C")), QStringLiteral("ABC"));
    EXPECT_EQ(CleanCellText(QStringLiteral("one\r\ntwo\nthree")), QStringLiteral("one<BR>two\nthree"));
}

TEST(CellMarkup, LinesSplitAtBreakMarkers) {
    struct Case {
        const char* text;
        QStringList lines;
        bool single;
    };
    // Between them the cases show four rules: an empty piece between two markers is dropped, a
    // piece holding only spaces is trimmed but kept as "", a leading or trailing marker yields no
    // line, and markers match in any letter case.
    const Case cases[] = {
        {"A<BR>B", {"A", "B"}, false},
        {"A<BR><BR>B", {"A", "B"}, false},
        {"A<BR> <BR>B", {"A", "", "B"}, false},
        {"<BR>Hello", {"Hello"}, false},
        {"  x  <br>  y  <Br>", {"x", "y"}, false},
        {"Just one line", {"Just one line"}, true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IsSingleLine(text), c.single) << c.text;
        // SplitCellLines is checked only for texts that IsSingleLine reports as having more than
        // one line.
        if (!c.single)
            EXPECT_EQ(SplitCellLines(text), c.lines) << c.text;
    }
}

TEST(CellMarkup, BoldPiecesAndStateCarriedBetweenLines) {
    bool bold = false;
    auto pieces = SplitBoldPieces(QStringLiteral("Name: <B>Smith</B> (3)"), bold);
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[0].text, QStringLiteral("Name: "));
    EXPECT_FALSE(pieces[0].bold);
    EXPECT_EQ(pieces[1].text, QStringLiteral("Smith"));
    EXPECT_TRUE(pieces[1].bold);
    EXPECT_EQ(pieces[2].text, QStringLiteral(" (3)"));
    EXPECT_FALSE(pieces[2].bold);
    // The closing tag leaves the carried state off again after the line.
    EXPECT_FALSE(bold);

    // A bold-opened first line leaves the state on for a line without tags.
    bold = false;
    // The tag is never closed on this line, so the state stays on for the next call.
    pieces = SplitBoldPieces(QStringLiteral("<b>Title"), bold);
    EXPECT_TRUE(bold);
    pieces = SplitBoldPieces(QStringLiteral("second line"), bold);
    ASSERT_EQ(pieces.size(), 1);
    EXPECT_TRUE(pieces[0].bold);

    // Text in front of a closing tag is bold, whatever the state.
    bold = false;
    pieces = SplitBoldPieces(QStringLiteral("still bold</B> plain"), bold);
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_TRUE(pieces[0].bold);
    EXPECT_FALSE(pieces[1].bold);
}

// Separators here are the space, hyphen, parenthesis, period, comma, bracket, backslash and brace,
// but not the apostrophe ("O'brien's"). Letters after the first are lowercased ("RED" becomes
// "Red"), and text of only spaces becomes empty.
TEST(PdfTitleCase, CasesWordsAfterSeparatorsAndContractsN) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"the RED fox-hunt", "The Red Fox-Hunt"},
        {"o'brien's (big) day", "O'brien's (Big) Day"},
        {"a.b,c[d\\e{f", "A.B,C[D\\E{F"},
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PdfTitleCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(ContractN(PdfTitleCase(QStringLiteral("rock n roll under the stars"))),
              QStringLiteral("Rock 'n Roll Under The Stars"));
    // Only a capital N between spaces.
    EXPECT_EQ(ContractN(QStringLiteral("Rock n Roll")), QStringLiteral("Rock n Roll"));
    // Only the middle N has a space on each side, so only it is contracted.
    EXPECT_EQ(ContractN(QStringLiteral("N N N")), QStringLiteral("N 'n N"));
}

// 6.5 gives 7 and -2.5 gives -3, so halves never round to even. A negative value that rounds to
// zero prints "0" with no sign, and the decimals are always padded (3 becomes "3.00").
TEST(DecimalPointText, RoundsHalvesAwayFromZeroWithFixedDecimals) {
    EXPECT_EQ(DecimalPointText(12.5, 0), QStringLiteral("13"));
    EXPECT_EQ(DecimalPointText(25.0 / 2, 0), QStringLiteral("13"));
    EXPECT_EQ(DecimalPointText(7.5, 0), QStringLiteral("8"));
    EXPECT_EQ(DecimalPointText(6.5, 0), QStringLiteral("7"));
    EXPECT_EQ(DecimalPointText(-2.5, 0), QStringLiteral("-3"));
    EXPECT_EQ(DecimalPointText(-0.2, 0), QStringLiteral("0"));
    EXPECT_EQ(DecimalPointText(24.0 / 7, 3), QStringLiteral("3.429"));
    EXPECT_EQ(DecimalPointText(3, 2), QStringLiteral("3.00"));
}

// The result is a byte array, one byte per kept character. Here the tab comes out as a space.
TEST(WinAnsiText, KeepsCodePageCharactersAndReplacesTheRest) {
    EXPECT_EQ(ToWinAnsi(QStringLiteral("café • €5 – ok")), QByteArray("caf\xe9 \x95 \x80"
                                                                      "5 \x96 ok"));
    // Base letter for accented letters outside the code page, "?" for the rest, controls dropped.
    EXPECT_EQ(ToWinAnsi(QStringLiteral("Erdős\t日\x01")), QByteArray("Erdos ?"));
}
