/*
 * Exercises the shared PDF drawing layer through TestDoc: document setup, cells with simple
 * markup, page breaks, entry and member tables, chart frames, bars, footers and the final
 * production step. Each test draws onto a TestDoc, produces the bytes once and hands them to
 * PdfProbe. PdfProbe exposes each page's drawn texts with font, size, position and fill, its
 * filled and stroked rectangles and its raw content, and runs the poppler tools. Positions are in
 * PDF points, with y rising from the foot of an 842-point-high page. The cases pin down the exact
 * arithmetic of placement, so a change to offsets or rounding shows up here.
 */
#include "PdfProbe.h"
#include "TestDoc.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {
// Tests ask for fonts by these names, and the produced PDF names them Helvetica and
// Helvetica-Bold.
const QString kArial = QStringLiteral("Arial");
const QString kBold = QStringLiteral("Arial-Bold");

// Produces the document and parses it. If production fails, the expectation fails and an empty
// byte array is parsed in its place.
PdfProbe Produce(TestDoc& doc, bool pageNums = false, bool createdBy = false) {
    const auto bytes = doc.ProducePage(pageNums, createdBy);
    EXPECT_TRUE(bytes.has_value());
    return PdfProbe(bytes.value_or(QByteArray()));
}

// Measured on a document of its own: a produced one measures nothing any more.
double Width(const QString& font, const QString& text, double size) {
    TestDoc metrics;
    return metrics.TextWidthOf(font, text, size);
}

// Skips a test when HavePoppler reports false. Used by the tests that read the file with pdfinfo,
// pdffonts or word extraction.
#define REQUIRE_POPPLER()                                                                                    \
    if (!HavePoppler())                                                                                      \
    GTEST_SKIP() << "poppler-utils not installed"
} // namespace

// A document of two pages, each with one cell, is checked for A4 size, the info fields that
// TestDoc sets, both fonts and compressed content streams.
TEST(TCommonPDF, DocumentIsCompressedA4WithInfoFieldsAndBothFonts) {
    REQUIRE_POPPLER();
    TestDoc doc;
    doc.Setup();
    doc.Cell(QStringLiteral("Plain <B>Bold</B>"), 0, 0, 20, 200, 700, 35);
    doc.NewPage();
    doc.Cell(QStringLiteral("Second page"), 0, 0, 20, 200, 700, 35);
    EXPECT_EQ(doc.PageCount(), 2);
    const PdfProbe pdf = Produce(doc);

    EXPECT_TRUE(pdf.IsComplete());
    const QString info = pdf.Tool(QStringLiteral("pdfinfo"));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("596 x 842 pts"))) << info.toStdString();
    EXPECT_EQ(pdf.Info(QStringLiteral("Title")), QStringLiteral("Stats"));
    EXPECT_EQ(pdf.Info(QStringLiteral("Author")), QStringLiteral("Arvelle"));
    EXPECT_EQ(pdf.Info(QStringLiteral("Creator")), QStringLiteral("Arvelle 1.0.0.0"));
    // Only the start of the creation date is compared.
    EXPECT_TRUE(pdf.Info(QStringLiteral("CreationDate")).startsWith(QStringLiteral("D:20260315203000")));

    const QString fonts = pdf.Tool(QStringLiteral("pdffonts"));
    EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("\\nHelvetica\\s")))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("\\nHelvetica-Bold\\s"))));

    ASSERT_EQ(pdf.Pages().size(), 2);
    for (const PageOps& page : pdf.Pages()) {
        EXPECT_TRUE(page.compressed);
        EXPECT_TRUE(page.content.contains(QStringLiteral("BT")));
    }
    // The <B> tag splits the cell text into two runs, and the tags themselves are not drawn.
    EXPECT_EQ(pdf.TextsOf(0), (QStringList{QStringLiteral("Plain "), QStringLiteral("Bold")}));
    EXPECT_EQ(pdf.Find(0, QStringLiteral("Bold"))->font, QStringLiteral("Helvetica-Bold"));
    EXPECT_EQ(pdf.Find(0, QStringLiteral("Plain "))->font, QStringLiteral("Helvetica"));
}

TEST(TCommonPDF, TextWidthsAreHelveticaMetrics) {
    TestDoc doc;
    // Helvetica: H 722, e 556, l 222, o 556 per 1000 units; the bold face is wider.
    EXPECT_NEAR(doc.TextWidthOf(kArial, QStringLiteral("Hello"), 10), 22.78, 1e-3);
    EXPECT_NEAR(doc.TextWidthOf(kBold, QStringLiteral("Hello"), 10), 24.45, 1e-3);
    EXPECT_NEAR(doc.TextWidthOf(kArial, QStringLiteral("•"), 10), 3.5, 1e-3);
    EXPECT_EQ(doc.TextWidthOf(kArial, QString(), 10), 0);
}

// The arguments are text, vertical and horizontal alignment, height 30, width 100, top 700, left
// 50, inset 3 and font size 10. The call returns the right edge, 150, and reports the bottom, 700
// - 30 = 670.
TEST(TCommonPDF, CellTextPlacementFollowsAlignmentsAndInset) {
    // Cell 100 x 30 at top 700, left 50, inset 3, font 10: text area 53..147.
    struct Case {
        int vAlign;
        int hAlign;
        // Upper edge of the line box: 697 = 700 - 3 at the top, 690 = 700 - 10 in the middle, 683
        // = 670 + 3 + 10 at the bottom.
        double upper; // upper edge of the line box
        const char* where;
    };
    const double w = 22.78; // "Hello" in Helvetica 10
    const Case cases[] = {
        {0, 0, 697, "left"}, {1, 1, 690, "centre"}, {2, 2, 683, "right"}, // middle: o = 15 - 5 = 10
    };
    for (const Case& c : cases) {
        TestDoc doc;
        doc.Setup();
        double bottom = 0;
        EXPECT_EQ(doc.Cell(QStringLiteral("Hello"), c.vAlign, c.hAlign, 30, 100, 700, 50, 3, 10, &bottom),
                  150);
        EXPECT_EQ(bottom, 670);
        const PdfProbe pdf = Produce(doc);
        const DrawnText* t = pdf.Find(0, QStringLiteral("Hello"));
        ASSERT_NE(t, nullptr);
        const std::string where = c.where;
        // The drawn baseline sits 0.85 of the font size under the upper edge: 8.5 points at size
        // 10.
        EXPECT_NEAR(t->y, c.upper - 8.5, 0.01) << where;
        // Left starts at the inset, x = 53. Right gives 147 - (w + 1) + 1 = 147 - w, so the text
        // ends at 147. Centre gives 53 + (94 - 22.78 - 1) / 2 + 0.5 = 88.61.
        const double x =
            c.hAlign == 0 ? 53 : (c.hAlign == 2 ? 147 - (w + 1) + 1 : 53 + (94 - w - 1) / 2 + 0.5);
        EXPECT_NEAR(t->x, x, 0.01) << where;
        // Every cell fills and outlines its full box, with the lower-left corner at (50, 670).
        EXPECT_EQ(pdf.Pages()[0].filledRects.value(0), QRectF(50, 670, 100, 30));
        EXPECT_EQ(pdf.Pages()[0].strokedRects.value(0), QRectF(50, 670, 100, 30));
    }
}

// The middle offset would be (15 - 12) / 2. Because the text is taller than the cell allows, the
// offset falls back to inset - 2 = 3, and the upper edge becomes 697.
TEST(TCommonPDF, MiddleAlignmentFallsBackToInsetWhenTextIsTallerThanCell) {
    TestDoc doc;
    doc.Setup();
    // 2 * (5 - 2) + 12 > 15: offset becomes inset - 2 = 3.
    doc.Cell(QStringLiteral("Tall"), 1, 0, 15, 100, 700, 50, 5, 12);
    const PdfProbe pdf = Produce(doc);
    EXPECT_NEAR(pdf.Find(0, QStringLiteral("Tall"))->y, 700 - 3 - 0.85 * 12, 0.01);
}

// Consecutive markup pieces advance by their own width plus one point, whether the cell is laid
// out from the left or from the right.
TEST(TCommonPDF, MarkedUpPiecesEachTakeTheirWidthPlusOnePoint) {
    TestDoc doc;
    doc.Setup();
    const double wName = doc.TextWidthOf(kArial, QStringLiteral("Name: "), 10);
    const double wSmith = doc.TextWidthOf(kBold, QStringLiteral("Smith"), 10);
    const double wRest = doc.TextWidthOf(kArial, QStringLiteral(" (3)"), 10);
    doc.Cell(QStringLiteral("Name: <B>Smith</B> (3)"), 0, 0, 20, 300, 700, 50);
    doc.Cell(QStringLiteral("Name: <B>Smith</B> (3)"), 0, 2, 20, 300, 650, 50);
    const PdfProbe pdf = Produce(doc);

    const QList<DrawnText>& t = pdf.Pages()[0].texts;
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(t[0].text, QStringLiteral("Name: "));
    EXPECT_EQ(t[0].font, QStringLiteral("Helvetica"));
    EXPECT_EQ(t[1].font, QStringLiteral("Helvetica-Bold"));
    EXPECT_EQ(t[2].text, QStringLiteral(" (3)"));
    EXPECT_EQ(t[2].font, QStringLiteral("Helvetica"));
    EXPECT_NEAR(t[0].x, 53, 0.01);
    EXPECT_NEAR(t[1].x, 53 + wName + 1, 0.01);
    EXPECT_NEAR(t[2].x, 53 + wName + 1 + wSmith + 1, 0.01);
    // Right-aligned: written last piece first, each ending where the one after it began.
    EXPECT_EQ(t[3].text, QStringLiteral(" (3)"));
    // A right-aligned cell of width 300 at left 50 ends its last piece at 350 - 3 = 347.
    EXPECT_NEAR(t[3].x + wRest, 347, 0.01);
    EXPECT_NEAR(t[4].x + wSmith, 347 - wRest - 1, 0.01);
    EXPECT_NEAR(t[5].x + wName, 347 - wRest - 1 - wSmith - 1, 0.01);
}

// Lines step down by one font size. A <B> with no closing tag keeps bold on across <BR>.
TEST(TCommonPDF, LinesStackOneFontSizeApartAndBoldCarriesOver) {
    TestDoc doc;
    doc.Setup();
    doc.Cell(QStringLiteral("<B>Title<BR>second line"), 0, 0, 40, 200, 700, 50, 3, 10);
    doc.Cell(QStringLiteral("A<BR> <BR>B"), 0, 0, 40, 200, 600, 50, 3, 10);
    doc.Cell(QStringLiteral("Up<BR>Down"), 2, 0, 40, 200, 500, 50, 3, 10);
    doc.Cell(QStringLiteral("A&nbsp;B\r\nC"), 1, 0, 40, 200, 400, 50, 3, 10);
    const PdfProbe pdf = Produce(doc);

    const DrawnText* title = pdf.Find(0, QStringLiteral("Title"));
    const DrawnText* second = pdf.Find(0, QStringLiteral("second line"));
    ASSERT_TRUE(title && second);
    EXPECT_EQ(title->font, QStringLiteral("Helvetica-Bold"));
    EXPECT_EQ(second->font, QStringLiteral("Helvetica-Bold"));
    // The first line's upper edge is 700 - 3, and the second line sits 10 points lower.
    EXPECT_NEAR(title->y, 697 - 8.5, 0.01);
    EXPECT_NEAR(second->y, 687 - 8.5, 0.01);
    // The empty middle line keeps its place.
    EXPECT_NEAR(pdf.Find(0, QStringLiteral("A"))->y, 597 - 8.5, 0.01);
    EXPECT_NEAR(pdf.Find(0, QStringLiteral("B"))->y, 577 - 8.5, 0.01);
    // Bottom alignment: the last line's lower edge sits on bottom + inset.
    EXPECT_NEAR(pdf.Find(0, QStringLiteral("Down"))->y, 460 + 3 + 10 - 8.5, 0.01);
    EXPECT_NEAR(pdf.Find(0, QStringLiteral("Up"))->y, 460 + 3 + 20 - 8.5, 0.01);
    // "&nbsp;" disappears, CR LF breaks the line; two lines centred: o = 20 - 10 = 10.
    EXPECT_NEAR(pdf.Find(0, QStringLiteral("AB"))->y, 390 - 8.5, 0.01);
    EXPECT_NEAR(pdf.Find(0, QStringLiteral("C"))->y, 380 - 8.5, 0.01);
}

// Setup(45, 55) sets the page top to 842 - 45 = 797 and keeps 55 as the lowest point a cell may
// reach.
TEST(TCommonPDF, CellAtExactlyTheBottomMarginFitsOneLowerStartsANewPage) {
    TestDoc doc;
    doc.Setup(45, 55);
    double bottom = 0;
    // Top 70 with height 15 ends exactly at 55, which is allowed.
    doc.Cell(QStringLiteral("fits"), 0, 0, 15, 100, 55 + 15, 50, 3, 8, &bottom);
    EXPECT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(bottom, 55);
    // Ending at 54.5 crosses the margin. The cell goes to a new page at 797, and its bottom
    // becomes 782.
    doc.Cell(QStringLiteral("moves"), 0, 0, 15, 100, 55 + 14.5, 50, 3, 8, &bottom);
    EXPECT_EQ(doc.PageCount(), 2);
    // FCurrentPage counts from 0, so 1 is the second page.
    EXPECT_EQ(doc.FCurrentPage, 1);
    EXPECT_EQ(bottom, 842 - 45 - 15);
    EXPECT_EQ(doc.VertPos(), 842 - 45);

    // A height of 45 under 100 ends at 55 and fits. 45.5 does not, so a page is added and the call
    // returns false.
    EXPECT_TRUE(doc.FitsOnPage(100, 45));
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_FALSE(doc.FitsOnPage(100, 45.5));
    EXPECT_EQ(doc.PageCount(), 3);

    const PdfProbe pdf = Produce(doc);
    EXPECT_NE(pdf.Find(0, QStringLiteral("fits")), nullptr);
    EXPECT_EQ(pdf.Find(0, QStringLiteral("moves")), nullptr);
    EXPECT_NEAR(pdf.Find(1, QStringLiteral("moves"))->y, 797 - 3 - 0.85 * 8, 0.01);
}

// AddEntryTable takes the rows, whether to draw a header, a row and header height of 15, top 700
// and left 55. Page 1 holds 15 + 42 x 15 = 645. Each later page holds 15 + 48 x 15 = 735 of its
// 742, while a 49th row would need 750. That gives 42 + 48 + 10 rows on three pages.
TEST(TCommonPDF, LongTableRepeatsItsHeaderOnEveryPage) {
    REQUIRE_POPPLER();
    TestDoc doc;
    doc.Setup(45, 55);
    doc.FColCaps = {QStringLiteral("No"), QStringLiteral("Photo Title"), QStringLiteral("Comments"),
                    QStringLiteral("Score (30)")};
    doc.FColWidths = {25, 200, 200, 60};
    QList<EntryRow> rows;
    for (int i = 0; i < 100; ++i)
        rows.append(EntryRow{QStringLiteral("rock n roll %1").arg(i + 1),
                             i % 2 ? std::optional<double>(99.5) : std::nullopt});
    doc.AddEntryTable(rows, true, 15, 15, 700, 55);
    doc.FColCaps.clear();
    doc.FColWidths.clear();

    // 797 - 55 = 742 points a page: the header and 48 rows; the first page holds 700 - 55 = 645 -> 42 rows.
    EXPECT_EQ(doc.PageCount(), 3);
    const double lastRows = 100 - 42 - 48;
    EXPECT_EQ(doc.CellBottom(), 797 - 15 - lastRows * 15);

    const PdfProbe pdf = Produce(doc);
    const auto words = pdf.Words();
    ASSERT_EQ(words.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const PageOps& page = pdf.Pages()[p];
        const DrawnText* caption = pdf.Find(p, QStringLiteral("Photo Title"));
        ASSERT_NE(caption, nullptr) << "page " << p;
        EXPECT_EQ(caption->font, QStringLiteral("Helvetica-Bold"));
        // Header captions are drawn in white, 9-point bold.
        EXPECT_EQ(caption->fill, QStringLiteral("1 1 1"));
        // The header is the topmost row on each page.
        const double headerTop = p == 0 ? 700 : 797;
        // The caption's upper edge is centred in the 15-point header: headerTop - 7.5 + 4.5.
        EXPECT_NEAR(caption->y, headerTop - 7.5 + 4.5 - 0.85 * 9, 0.01);
        EXPECT_TRUE(page.filledRects.contains(QRectF(55, headerTop - 15, 25, 15)));
        bool captionWord = false;
        for (const PdfWord& w : words[p])
            captionWord = captionWord || w.text == QStringLiteral("Comments");
        EXPECT_TRUE(captionWord) << "page " << p;
    }
    // Rows continue directly under the repeated header.
    const DrawnText* row43 = pdf.Find(1, QStringLiteral("43"));
    ASSERT_NE(row43, nullptr);
    // Row 43 sits right under the repeated header, 8-point text centred in 15: upper edge 797 - 15
    // - 7.5 + 4.
    EXPECT_NEAR(row43->y, 797 - 15 - 7.5 + 4 - 0.85 * 8, 0.01);
    EXPECT_NE(pdf.Find(0, QStringLiteral("Rock 'n Roll 42")), nullptr);
    EXPECT_NE(pdf.Find(1, QStringLiteral("Rock 'n Roll 43")), nullptr);
    // Scores as whole numbers (half away from zero), none for an entry without a mark.
    EXPECT_EQ(pdf.TextsOf(0).count(QStringLiteral("100")), 21);
}

// With no rows, only the header is drawn, and the reported bottom is 600 - 15 = 585.
TEST(TCommonPDF, EmptyTableWritesItsHeaderAndReportsItsBottom) {
    TestDoc doc;
    doc.Setup();
    doc.FColCaps = {QStringLiteral("No"), QStringLiteral("Photo Title"), QStringLiteral("Comments")};
    doc.FColWidths = {25, 200, 200};
    doc.AddEntryTable({}, true, 15, 15, 600, 35);
    EXPECT_EQ(doc.CellBottom(), 585);
    const PdfProbe pdf = Produce(doc);
    EXPECT_EQ(pdf.TextsOf(0),
              (QStringList{QStringLiteral("No"), QStringLiteral("Photo Title"), QStringLiteral("Comments")}));
}

// The table needs 87 points (margin 55, header 15, 2, one row 15), but its top is 86. It therefore
// starts on page 2, and the bottom becomes 797 - 15 - 15.
TEST(TCommonPDF, TableThatCannotStartAboveTheMarginStartsOnANewPage) {
    TestDoc doc;
    doc.Setup(45, 55);
    doc.FColCaps = {QStringLiteral("No"), QStringLiteral("Photo Title"), QStringLiteral("Comments")};
    doc.FColWidths = {25, 200, 200};
    // 55 + 15 + 2 + 15 = 87 is needed below the top.
    doc.AddEntryTable({EntryRow{QStringLiteral("one"), {}}}, false, 15, 15, 86, 35);
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(doc.CellBottom(), 797 - 30);
    const PdfProbe pdf = Produce(doc);
    EXPECT_TRUE(pdf.TextsOf(0).isEmpty());
    EXPECT_TRUE(pdf.TextsOf(1).contains(QStringLiteral("One")));
}

// A zero-width column drops both its caption and its values. Averages show three decimals, and
// 12.5 points round half away from zero to 13.
TEST(TCommonPDF, MemberTableFormatsNumbersAndLeavesOutZeroWidthColumns) {
    TestDoc doc;
    doc.Setup();
    doc.FColCaps = {QStringLiteral("Last Name"),    QStringLiteral("First Name"),
                    QStringLiteral("Member Name"),  QStringLiteral("Rating"),
                    QStringLiteral("Entry Count"),  QStringLiteral("Total Mark"),
                    QStringLiteral("Average Mark"), QStringLiteral("Total Points")};
    doc.FColWidths = {90, 60, 0, 46, 68, 68, 68, 68};
    doc.AddMemberTable({MemberPosRow{QStringLiteral("O'Brien"), QStringLiteral("Séan"), QStringLiteral("SOB"),
                                     QStringLiteral("M"), 3, 72, 24.0, 12.5}},
                       15, 15, 700, 35);
    const PdfProbe pdf = Produce(doc);
    const QStringList texts = pdf.TextsOf(0);
    EXPECT_FALSE(texts.contains(QStringLiteral("Member Name")));
    EXPECT_FALSE(texts.contains(QStringLiteral("SOB")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Séan")));
    EXPECT_TRUE(texts.contains(QStringLiteral("24.000")));
    EXPECT_TRUE(texts.contains(QStringLiteral("13")));
    // Columns follow on from each other; the right-aligned total ends at its cell's right edge less inset.
    const double right = 35 + 90 + 60 + 46 + 68 * 4;
    const DrawnText* points = pdf.Find(0, QStringLiteral("13"));
    EXPECT_NEAR(points->x + Width(kArial, QStringLiteral("13"), 8), right - 3, 0.01);
    // The Rating header cell starts right after the first two columns, and its bottom is 700 - 15.
    EXPECT_TRUE(pdf.Pages()[0].filledRects.contains(QRectF(35 + 90 + 60, 685, 46, 15)));
}

// Arguments include the zero-label flag, frame flag, decimals, divisions, top value 25, chart
// height 100, width 400, bottom and left 80. With 2 divisions, the levels are 25 and 12.5. The
// second chart, with one decimal and a zero label, sits at bottom 200.
TEST(TCommonPDF, ChartFrameLabelsLevelsAndTitle) {
    TestDoc doc;
    doc.Setup(45, 55);
    // Divisions 2, top value 25: labels 25 and 13; no "0" without the zero label.
    doc.DrawChartFrame(kArial, kArial, false, true, 0, 2, PdfColours::Black, PdfColours::ChartTitleGrey, 25,
                       0.5, 100, 400, 400, 80, 10, 13, QStringLiteral("Score Distribution"));
    doc.DrawChartFrame(kArial, kArial, true, true, 1, 2, PdfColours::Black, PdfColours::ChartTitleGrey, 25,
                       0.5, 100, 400, 200, 80, 10, 13, QString());
    const PdfProbe pdf = Produce(doc);
    const QStringList texts = pdf.TextsOf(0);
    EXPECT_EQ(texts.mid(0, 3), (QStringList{QStringLiteral("Score Distribution"), QStringLiteral("25"),
                                            QStringLiteral("13")}));
    EXPECT_FALSE(texts.mid(0, 3).contains(QStringLiteral("0")));
    EXPECT_EQ(texts.mid(3),
              (QStringList{QStringLiteral("25.0"), QStringLiteral("12.5"), QStringLiteral("0")}));

    const DrawnText* top = pdf.Find(0, QStringLiteral("25"));
    // Level labels end 2 points left of the frame: 80 - 2 = 78.
    EXPECT_NEAR(top->x + Width(kArial, QStringLiteral("25"), 10), 78, 0.01);
    // Each label is centred on its level line: level + 5 for half the font, then 8.5 down to the
    // baseline.
    EXPECT_NEAR(top->y, 500 + 5 - 8.5, 0.01);
    EXPECT_NEAR(pdf.Find(0, QStringLiteral("13"))->y, 450 + 5 - 8.5, 0.01);
    EXPECT_NEAR(pdf.Find(0, QStringLiteral("0"))->y, 200 + 5 - 8.5, 0.01);
    const DrawnText* title = pdf.Find(0, QStringLiteral("Score Distribution"));
    EXPECT_EQ(title->fill, QStringLiteral("0.50196 0.50196 0.50196"));
    // The title's upper edge lies 4 + 13 under the frame bottom, it is centred at 80 + 400 / 2 =
    // 280, and its grey is 128 / 255 = 0.50196.
    EXPECT_NEAR(title->y, 400 - 4 - 13 - 0.85 * 13, 0.01);
    EXPECT_NEAR(title->x + Width(kArial, title->text, 13) / 2, 280, 0.01);
    EXPECT_TRUE(pdf.Pages()[0].strokedRects.contains(QRectF(80, 400, 400, 100)));
}

// Without the frame, no labels or box are drawn, only the base line from x 80 to 480 at y 400.
TEST(TCommonPDF, ChartFrameWithoutFrameDrawsOnlyTheBaseLine) {
    TestDoc doc;
    doc.Setup(45, 55);
    doc.DrawChartFrame(kArial, kArial, true, false, 0, 2, PdfColours::Black, PdfColours::ChartTitleGrey, 25,
                       0.5, 100, 400, 400, 80, 10, 13, QString());
    const PdfProbe pdf = Produce(doc);
    EXPECT_TRUE(pdf.TextsOf(0).isEmpty());
    EXPECT_TRUE(pdf.Pages()[0].strokedRects.isEmpty());
    EXPECT_TRUE(pdf.Pages()[0].content.contains(QStringLiteral("80 400 m\n480 400 l\nS")));
}

// Besides the front face, a depth of 10 adds a right face (130, 300) to (140, 370) and a top face
// back to (100, 360). The call returns the bar's bottom.
TEST(TCommonPDF, BarWithDepthOutlineAndTexts) {
    TestDoc doc;
    doc.Setup(45, 55);
    // Bar 30 wide, 60 high at (100, 300); depth k = 10.
    const double bottom =
        doc.DrawBar(kArial, kArial, true, true, PdfColours::Black, PdfColours::Black, PdfColours::BarBlue,
                    QStringLiteral("7"), QStringLiteral("<=10"), 0.5, 100, 60, 30, 300, 100, 8, 9);
    EXPECT_EQ(bottom, 300);
    const PdfProbe pdf = Produce(doc);
    const PageOps& page = pdf.Pages()[0];
    EXPECT_TRUE(page.filledRects.contains(QRectF(100, 300, 30, 60)));
    EXPECT_TRUE(page.strokedRects.contains(QRectF(100, 300, 30, 60)));
    EXPECT_TRUE(page.content.contains(QStringLiteral("0.56078 0.69412 0.91373 rg")));
    EXPECT_TRUE(
        page.content.contains(QStringLiteral("1 J\n0.5 w\n130 300 m\n140 310 l\n140 370 l\n130 360 l\nS")));
    EXPECT_TRUE(page.content.contains(QStringLiteral("140 370 m\n110 370 l\n100 360 l\nS")));
    const DrawnText* value = pdf.Find(0, QStringLiteral("7"));
    // The value's upper edge sits 2 points above the raised top: 300 + 60 + 10 + 2 + 8. It is
    // centred at 100 + 15 + 10 = 125.
    EXPECT_NEAR(value->y, 300 + 60 + 10 + 2 + 8 - 0.85 * 8, 0.01);
    EXPECT_NEAR(value->x + Width(kArial, QStringLiteral("7"), 8) / 2, 125, 0.01);
    const DrawnText* axis = pdf.Find(0, QStringLiteral("<=10"));
    // The axis label hangs 2 points below the base and is centred on the front face, 100 + 15.
    EXPECT_NEAR(axis->y, 298 - 0.85 * 9, 0.01);
    EXPECT_NEAR(axis->x + Width(kArial, QStringLiteral("<=10"), 9) / 2, 115, 0.01);
}

// The frame would end at 54, under the 55 margin. It moves to a new page and returns 797 - 100 =
// 697.
TEST(TCommonPDF, ChartPartsThatDoNotFitMoveToANewPage) {
    TestDoc doc;
    doc.Setup(45, 55);
    // 180 - (100 + 26) < 55
    EXPECT_EQ(doc.DrawChartFrame(kArial, kArial, false, true, 0, 2, PdfColours::Black,
                                 PdfColours::ChartTitleGrey, 25, 0.5, 100, 400, 180, 80, 10, 13, QString()),
              797 - 100);
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(doc.VertPos(), 797);
    // The bar cannot fit above the margin either, so it starts a third page and returns the same
    // 697.
    EXPECT_EQ(doc.DrawBar(kArial, kArial, false, false, PdfColours::Black, PdfColours::Black,
                          PdfColours::BarBlue, QString(), QString(), 0.5, 100, 10, 20, 172, 100, 8, 9),
              797 - 100);
    EXPECT_EQ(doc.PageCount(), 3);
}

// Setup with side margins of 35 puts "Page n of 3" in 8-point bold at y 45, ending at 596 - 35.
// The 5-point producer line is drawn at (35, 48) on page 1 only.
TEST(TCommonPDF, PageNumbersOnEveryPageAndProducerLineOnTheFirst) {
    REQUIRE_POPPLER();
    TestDoc doc;
    doc.Setup(45, 55, 35, 35);
    doc.NewPage();
    doc.NewPage();
    const PdfProbe pdf = Produce(doc, true, true);
    for (int p = 0; p < 3; ++p) {
        const QString text = QStringLiteral("Page %1 of 3").arg(p + 1);
        const DrawnText* number = pdf.Find(p, text);
        ASSERT_NE(number, nullptr) << p;
        EXPECT_EQ(number->font, QStringLiteral("Helvetica-Bold"));
        EXPECT_EQ(number->size, 8);
        EXPECT_NEAR(number->y, 45, 0.01);
        EXPECT_NEAR(number->x + Width(kBold, text, 8), 596 - 35, 0.01);
        EXPECT_TRUE(pdf.PageText(p + 1).contains(text));
        // Poppler finds the words where they were put.
        const QList<PdfWord> words = pdf.Words().value(p);
        const auto page = std::find_if(words.begin(), words.end(),
                                       [](const PdfWord& w) { return w.text == QStringLiteral("Page"); });
        ASSERT_NE(page, words.end());
        EXPECT_NEAR(page->xMin, number->x, 0.1);
        // Poppler measures y from the top, so the footer's y lies at 842 - 45 from the top, inside
        // the word's box.
        EXPECT_LT(page->yMin, 842 - 45);
        EXPECT_GT(page->yMax, 842 - 45);
        EXPECT_EQ(pdf.PageText(p + 1).contains(QStringLiteral("Produced by")), p == 0);
    }
    const DrawnText* producer = pdf.Find(0, QStringLiteral("Produced by Arvelle 1.0.0.0"));
    ASSERT_NE(producer, nullptr);
    EXPECT_EQ(producer->font, QStringLiteral("Helvetica"));
    EXPECT_EQ(producer->size, 5);
    EXPECT_NEAR(producer->x, 35, 0.01);
    EXPECT_NEAR(producer->y, 48, 0.01);
}

TEST(TCommonPDF, NoFootersUnlessAskedAndSectionsNumberTheirOwnPages) {
    TestDoc plain;
    plain.Setup();
    const PdfProbe none = Produce(plain, false, false);
    EXPECT_TRUE(none.TextsOf(0).isEmpty());

    TestDoc doc;
    doc.Setup();
    doc.NewPage();
    doc.NewPage();
    // Appending "2" makes the first two pages a section numbered "of 2", and the third page
    // numbers itself "Page 1 of 1".
    doc.FSLPages.append(QStringLiteral("2"));
    const PdfProbe pdf = Produce(doc, true, false);
    EXPECT_NE(pdf.Find(1, QStringLiteral("Page 2 of 2")), nullptr);
    EXPECT_NE(pdf.Find(2, QStringLiteral("Page 1 of 1")), nullptr);
}

// Producing hands over the document: the page count falls to 0, later drawing has no effect, and a
// second ProducePage returns nothing and logs the error.
TEST(TCommonPDF, ProducesOnceThenDrawsNothing) {
    QStringList log;
    TestDoc doc(&log);
    doc.Setup();
    EXPECT_TRUE(doc.ProducePage(false, false).has_value());
    EXPECT_EQ(doc.PageCount(), 0);
    doc.Cell(QStringLiteral("late"), 0, 0, 20, 100, 700, 50);
    EXPECT_FALSE(doc.ProducePage(false, false).has_value());
    EXPECT_EQ(log, QStringList{QStringLiteral("ProducePage - Error: there is no document to write")});
}

TEST(TCommonPDF, AFailedDrawingIsLoggedAndLeavesTheRestOfTheDocumentSound) {
    QStringList log;
    TestDoc doc(&log);
    doc.Setup();
    // The writer refuses font sizes above 600 points.
    doc.Cell(QStringLiteral("huge"), 0, 0, 20, 100, 700, 50, 3, 700);
    doc.Cell(QStringLiteral("after"), 0, 0, 20, 100, 600, 50);
    doc.WriteCell(kArial, kBold, QStringLiteral("odd colours"), PdfColour{300, -5, 0}, PdfColour{0, 0, 999},
                  0, 0, 20, 100, 500, 50, 3, -1, true, 10);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("TextOut - Error: PDF writer error 0x")))
        << log.first().toStdString();
    const PdfProbe pdf = Produce(doc);
    EXPECT_TRUE(pdf.IsComplete());
    EXPECT_EQ(pdf.Find(0, QStringLiteral("huge")), nullptr);
    EXPECT_NE(pdf.Find(0, QStringLiteral("after")), nullptr);
    // Out-of-range colour parts are clamped to 0..1: 300 becomes 1 and -5 becomes 0.
    EXPECT_EQ(pdf.Find(0, QStringLiteral("odd colours"))->fill, QStringLiteral("1 0 0"));
}
