/*
 * Draws the viewer's overlay images off screen and checks their sizes and pixels: the title box
 * and its flag star, the score window with its refusal line, the refusal note, and banner pages
 * with their dotted border. It also checks how long titles, descriptions and banner words are
 * fitted. Each test builds a layout with a Setup function and renders it with the matching Draw
 * function, so the expected sizes are measured with QFontMetrics in the same screen font. The
 * fixture creates the GUI application before every test, because fonts and painting need it. Pixel
 * checks look either for exact colours or for rows holding any bright pixel.
 */
#include "viewer/BannerPage.h"
#include "viewer/RefusalNote.h"
#include "viewer/ScorePanel.h"
#include "viewer/ScreenFont.h"
#include "viewer/TitleBox.h"

#include "ViewerFixture.h"
#include "support/GuiApp.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
class OverlayDrawing : public ::testing::Test {
protected:
    // Runs before each test body, so every test has the GUI application that font measuring and
    // QPainter need.
    void SetUp() override { EnsureGuiApp(); }
};

// Rows holding any white pixel, as [first, last]; {-1, -1} when none.
std::pair<int, int> WhiteRows(const QImage& img, int fromX = 0, int toX = -1) {
    // A negative toX means the last column, so by default the whole width is scanned.
    if (toX < 0)
        toX = img.width() - 1;
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = fromX; x <= toX; ++x)
            if (qGray(img.pixel(x, y)) > 128) {
                if (first < 0)
                    first = y;
                last = y;
                // One bright pixel is enough for its row; the break leaves only the x loop, and
                // the next row is scanned.
                break;
            }
    return {first, last};
}

TEST_F(OverlayDrawing, TitleBoxIsMeasuredInTheTitleFontAndCentred) {
    TitleBoxStyle style;
    const TitleBoxLayout l = SetupTitlePanel(QStringLiteral("Rock 'n Roll"), style, 1920);
    const QFontMetrics fm(ScreenFont(QStringLiteral("Tahoma"), 36));
    // s is the width of one space in the title font; the box below is the text plus 2s on each
    // side across and s above and below.
    const int s = fm.horizontalAdvance(QLatin1Char(' '));
    EXPECT_EQ(l.fontSize, 36);
    EXPECT_EQ(l.size,
              QSize(fm.horizontalAdvance(QStringLiteral("Rock 'n Roll")) + 4 * s, fm.height() + 2 * s));
    // The box is centred on 1920 / 2 = 960 in floating point and then truncated, 20 pixels from
    // the top; a 301-wide box would start at int(960 - 150.5) = 809.
    EXPECT_EQ(l.topLeft, QPoint(int(960 - l.size.width() / 2.0), 20));
    const QImage img = DrawTitleBox(l, Qt::black, QColor(192, 192, 192), Qt::red, true);
    ASSERT_EQ(img.size(), l.size);
    EXPECT_EQ(img.pixel(0, 0), qRgb(192, 192, 192));
    bool red = false;
    // The !red checks stop both loops at the first pure red pixel; only the rightmost 19 columns
    // are searched.
    for (int y = 0; y < img.height() && !red; ++y)
        for (int x = img.width() - 19; x < img.width() && !red; ++x)
            red = img.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red) << "the flag mark sits at the right edge";
}

// Pixels of exactly `colour`.
static int CountPixels(const QImage& img, QRgb colour, int fromX = 0) {
    // Only exact matches count, so blended edge pixels in other shades are left out of both counts
    // being compared.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = fromX; x < img.width(); ++x)
            n += img.pixel(x, y) == colour;
    return n;
}

// The flag star is whole inside the box at any title size: as many red pixels as the star drawn alone, and
// none in the box's last two columns.
TEST_F(OverlayDrawing, FlagMarkIsWholeInsideTheTitleBox) {
    for (int points : {12, 36, 72}) {
        TitleBoxStyle style;
        style.fontSize = points;
        const TitleBoxLayout l = SetupTitlePanel(QStringLiteral("Doors"), style, 1920);
        const QImage img = DrawTitleBox(l, Qt::black, QColor(192, 192, 192), Qt::red, true);
        // The star is drawn alone in the layout's own font on the same grey, so its count of pure
        // red pixels is what the box must hold if no part is clipped.
        QImage alone(400, 400, QImage::Format_RGB32);
        alone.fill(QColor(192, 192, 192));
        {
            QPainter p(&alone);
            p.setFont(l.font);
            p.setPen(Qt::red);
            p.drawText(QPoint(100, 100), QStringLiteral("*"));
        }
        const int star = CountPixels(alone, qRgb(255, 0, 0));
        ASSERT_GT(star, 0) << points;
        EXPECT_EQ(CountPixels(img, qRgb(255, 0, 0)), star) << points << " points: the star is cut";
        // No red in the last two columns: the star keeps a margin from the box's right edge.
        EXPECT_EQ(CountPixels(img, qRgb(255, 0, 0), img.width() - 2), 0) << points;
        // At 12 points every red pixel falls within the last 19 columns, the same strip the
        // previous test searches.
        if (points == 12)
            EXPECT_EQ(CountPixels(img, qRgb(255, 0, 0), img.width() - 19), star)
                << "19 pixels in when it fits";
    }
}

// A refused mark gets a line of its own in the score window, and the banner for an operator without one.
TEST_F(OverlayDrawing, RefusedMarkLineAndBanner) {
    Settings st;
    JudgePanel one;
    // A default panel with a highest score of 30, the range the refusal text below names.
    const ScorePanelLayout l = SetupScorePanel(one, 30, st);
    ScorePanelContents c;
    c.finalLine = QStringLiteral("31");
    const QImage plain = DrawScorePanel(l, c);
    // Without a refusal the window has no red at all, so any red later comes from the refusal
    // line.
    EXPECT_EQ(CountPixels(plain, qRgb(255, 0, 0)), 0);
    c.refusal = QStringLiteral("Invalid score (0 .. 30)");
    const QImage refused = DrawScorePanel(l, c);
    const QFontMetrics fm(l.font);
    EXPECT_GE(refused.width(), fm.horizontalAdvance(c.refusal) + 4 * l.s) << "the reason is not cut";
    // The refusal adds one more line of height h plus one gap s under the plain window.
    EXPECT_EQ(refused.height(), plain.height() + l.h + l.s);
    // Only the strip added under the plain window is searched, so the red must sit below the final
    // line.
    EXPECT_GT(CountPixels(refused.copy(0, plain.height(), refused.width(), l.h), qRgb(255, 0, 0)), 0)
        << "red, below the final line";

    const QImage note = DrawRefusalNote(c.refusal, st);
    // The note is padded like the window, 2s on each side, and measured in the window's font.
    EXPECT_EQ(note.width(), fm.horizontalAdvance(c.refusal) + 4 * l.s);
    EXPECT_GT(CountPixels(note, qRgb(255, 0, 0)), 0);
    // A refusal of only spaces gives a null image, so no note is drawn.
    EXPECT_TRUE(DrawRefusalNote(QStringLiteral("  "), st).isNull());
    // The expected point matches (1920 - 300) / 2 = 810 across, centring the note, and 1080 - 40 -
    // 20 = 1020 down.
    EXPECT_EQ(RefusalNotePosition(QSize(1920, 1080), QSize(300, 40)), QPoint(810, 1020));
}

TEST_F(OverlayDrawing, WideTitleShrinksUntilItFitsAndTheNextStartsAgain) {
    TitleBoxStyle style;
    const QString wide =
        QStringLiteral("A very long title that will never fit across a small display at all");
    const TitleBoxLayout small = SetupTitlePanel(wide, style, 800);
    // 36 is the default title size, as the first test shows, so the wide title must have shrunk.
    EXPECT_LT(small.fontSize, 36);
    EXPECT_LE(small.size.width(), 800);
    const TitleBoxLayout oneBigger = [&] {
        TitleBoxStyle s = style;
        s.fontSize = small.fontSize + 1;
        // Laid out with room for 100000 pixels so nothing shrinks; its width shows that one point
        // above the chosen size would not fit in 800.
        return SetupTitlePanel(wide, s, 100000);
    }();
    EXPECT_GT(oneBigger.size.width(), 800) << "one point larger would not fit";
    // A short title at the same width keeps 36: each layout starts again from the style's size.
    EXPECT_EQ(SetupTitlePanel(QStringLiteral("Doors"), style, 800).fontSize, 36);
}

TEST_F(OverlayDrawing, ScoreFinalLineIsSizedForTheLargestScoreAndAPosition) {
    Settings st;
    JudgePanel one;
    // Expected widths use the score font from the settings; s is one space in it.
    const QFontMetrics fm(ScreenFont(st.ScoreFontName, st.ScoreFontSize));
    const int s = fm.horizontalAdvance(QLatin1Char(' '));
    // The zeros text has one 0 per digit of the largest score, then " (2)": 30 gives "00 (2)", 100
    // gives "000 (2)" and 9 gives "0 (2)", wide enough for a score with a position as in "27 (2)".
    for (const auto& [max, zeros] :
         {std::pair{30, "00 (2)"}, std::pair{100, "000 (2)"}, std::pair{9, "0 (2)"}}) {
        const ScorePanelLayout l = SetupScorePanel(one, max, st);
        EXPECT_EQ(l.lblTotalScoreWidthWOJudge, fm.horizontalAdvance(QString::fromLatin1(zeros))) << max;
        // Without judge names the window is the final label plus 2s on each side.
        EXPECT_EQ(l.pnlScoreWOJudgeWidth, l.lblTotalScoreWidthWOJudge + 4 * s) << max;
        EXPECT_EQ(l.pnlScoreNoScoreHeight, 2 * s + fm.height());
    }
}

TEST_F(OverlayDrawing, ScorePanelForThreeJudges) {
    Settings st;
    JudgePanel panel;
    panel.Judges = {QStringLiteral("Ann"), QStringLiteral("Bartholomew"), QStringLiteral("Cy")};
    panel.JudgeWeights = {34, 33, 33};
    // Every width and top follows from a, the widest name with its colon, z, the widest score
    // text, s and the line height h.
    const ScorePanelLayout l = SetupScorePanel(panel, 30, st);
    const QFontMetrics fm(l.font);
    const int s = l.s, h = l.h;
    const int a = fm.horizontalAdvance(QStringLiteral("Bartholomew:"));
    const int z = fm.horizontalAdvance(QStringLiteral("00 (2)"));
    // Worked: width a + z + 5s; the final label a + s + z; marks start at a + 4s, names at 3s.
    EXPECT_EQ(l.pnlScoreWJudgeWidth, a + z + 5 * s);
    EXPECT_EQ(l.lblTotalScoreWidthWJudge, a + s + z);
    EXPECT_EQ(l.markLeft, a + 4 * s);
    EXPECT_EQ(l.nameLeft, 3 * s);
    // Rows count from 1, each h high with s between, starting s from the top, so row 3 starts at s
    // + 2(h + s); the final label is one row further down.
    EXPECT_EQ(l.RowTop(3), s + 2 * (h + s));
    EXPECT_EQ(l.lblTotalScoreWJudgeTop, s + 3 * (h + s));
    // Before scoring: s margin, three rows of h each followed by s, the final label h, and s
    // below.
    EXPECT_EQ(l.pnlScoreNoScoreHeight, s + 3 * h + 3 * s + h + s);
    // Once scored only the final line is shown, h with s above and below.
    EXPECT_EQ(l.pnlScoreValidScoreHeight, 2 * s + h);

    // Unnamed judges put the marks at 3s.
    JudgePanel unnamed;
    unnamed.Judges = {QString(), QString()};
    // With empty names there is no name column, so marks move to 3s, where names would start.
    EXPECT_EQ(SetupScorePanel(unnamed, 30, st).markLeft, 3 * s);
}

TEST_F(OverlayDrawing, ScoreWindowFollowsCaptureThenShowsTheStoredScore) {
    ViewerMonth m;
    const qint64 a = m.Add({"a.jpg"});
    m.Add({"b.jpg", "Open", 27, {}, {}, "2"});
    m.ctx.judges.Judges = {"Ann", "Bob", "Cy"};
    m.ctx.judges.JudgeWeights = {34, 33, 33};
    FullScreenViewer& v = m.Open();
    m.Keys("PageDown");
    ScorePanelContents c = ScorePanelContentsFor(v.Capture(), QString(), QString());
    EXPECT_EQ(c.rowsShown, 3);
    EXPECT_EQ(c.finalLine, "Score: ");
    // Before any typing only judge 1's row is undimmed; the undimmed row is the judge whose mark
    // is being typed.
    EXPECT_EQ(c.dimmed, (QList<bool>{false, true, true}));

    m.Keys("2 0 Enter");
    c = ScorePanelContentsFor(v.Capture(), QString(), QString());
    EXPECT_EQ(c.marks.value(0), "20");
    EXPECT_EQ(c.dimmed, (QList<bool>{true, false, true})) << "judge 2 is typing";

    ScorePanelLayout l = SetupScorePanel(m.ctx.judges, 30, m.ctx.settings);
    // Three judges and no final score give the with-judge width and the no-score height.
    EXPECT_EQ(DrawScorePanel(l, c).size(), QSize(l.pnlScoreWJudgeWidth, l.pnlScoreNoScoreHeight));

    m.Keys("2 0 Enter 2 0 Enter");
    // Three marks of 20 at weights 34, 33 and 33 store 20.
    EXPECT_EQ(m.Stored(a, "Mark").AsInt(), 20);
    // The two strings passed are the score and the position text; "20" with no position reads
    // "20", while "27" with "2" reads "27 (2)".
    c = ScorePanelContentsFor(v.Capture(), QStringLiteral("20"), QString());
    EXPECT_TRUE(c.scored);
    EXPECT_EQ(c.finalLine, "20");
    // Once scored the window shrinks to the without-judge width and the valid-score height.
    EXPECT_EQ(DrawScorePanel(l, c).size(), QSize(l.pnlScoreWOJudgeWidth, l.pnlScoreValidScoreHeight));
    EXPECT_EQ(ScorePanelContentsFor(v.Capture(), QStringLiteral("27"), QStringLiteral("2")).finalLine,
              "27 (2)");

    // One judge: no rows and an empty final line until a score is typed.
    m.ctx.judges.Judges = {"Ann"};
    m.ctx.judges.JudgeWeights = {100};
    // The capture is restarted after the panel changes, so it starts over with the single judge.
    v.Capture().Restart();
    c = ScorePanelContentsFor(v.Capture(), QString(), QString());
    EXPECT_EQ(c.rowsShown, 0);
    EXPECT_EQ(c.finalLine, "");
}

TEST_F(OverlayDrawing, DescriptionSplitsNearItsMiddleOnlyWhenLong) {
    const QFont f = ScreenFont(QStringLiteral("Calibri"), 36);
    const QString word = QStringLiteral("Supercalifragilisticexpialidocious-and-then-some-more-letters");
    // A single word has no space to split at, so line2 stays empty however wide it is.
    EXPECT_EQ(SplitDescription(word, f, 1000).line2, QString());
    EXPECT_EQ(SplitDescription(QStringLiteral("Short text"), f, 1920).line2, QString());

    const QString text = QStringLiteral("Pictures of doors, gates and entrances of every kind, old or new, "
                                        "open or shut, seen from either side");
    const DescriptionLines d = SplitDescription(text, f, 1920);
    // Joining the lines with one space gives back the text, so the split only drops that space.
    EXPECT_EQ(d.line1 + QLatin1Char(' ') + d.line2, text);
    const QFontMetrics fm(f);
    const int half = fm.horizontalAdvance(text) / 2;
    // line1 is the shortest run of whole words whose width, with its trailing space, reaches half
    // the text's width.
    EXPECT_GE(fm.horizontalAdvance(d.line1 + QLatin1Char(' ')), half);
    const QString lastWordOff = d.line1.left(d.line1.lastIndexOf(QLatin1Char(' ')) + 1);
    EXPECT_LT(fm.horizontalAdvance(lastWordOff), half) << "one word fewer would be under half";
}

TEST_F(OverlayDrawing, OneLongWordShrinksToFitThePage) {
    const QString word =
        QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis-Pneumonoultramicroscopic");
    // The second argument is 1080 / 30 = 36; the word must fit within 1000 - 1000 / 9 = 889
    // pixels, and the result is the largest size that does, never under 2.
    const int pt = BannerFontSize(word, 1080 / 30, 1000);
    EXPECT_LT(pt, 36);
    EXPECT_GE(pt, 2);
    EXPECT_LE(QFontMetrics(ScreenFont(QStringLiteral("Calibri"), pt)).horizontalAdvance(word),
              1000 - 1000 / 9);
    EXPECT_GT(QFontMetrics(ScreenFont(QStringLiteral("Calibri"), pt + 1)).horizontalAdvance(word),
              1000 - 1000 / 9);
}

TEST_F(OverlayDrawing, BannerLayouts) {
    const QSize size(1920, 1080);
    BannerRequest b;
    b.caption = QStringLiteral("All Entries");
    QImage img = DrawBannerPage(size, b, true);
    auto [top, bottom] = WhiteRows(img);
    // A caption alone has its white rows centred within 25 rows of 540, the middle of 1080; the
    // corner shows the black background.
    EXPECT_NEAR((top + bottom) / 2.0, 540, 25) << "a caption alone is centred vertically";
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));

    b.caption = QStringLiteral("Category: Set");
    b.description = QStringLiteral("Doors");
    img = DrawBannerPage(size, b, true);
    std::tie(top, bottom) = WhiteRows(img);
    // Heights are in twentieths of 1080, 54 rows each: the text starts at row 270 or lower, and
    // the description ends between rows 648 and 707.
    EXPECT_GE(top, (1080 / 20) * 5);
    EXPECT_GE(bottom, (1080 / 20) * 12) << "the description sits below";
    EXPECT_LT(bottom, (1080 / 20) * 12 + 60);
    const QImage noDesc = DrawBannerPage(size, b, false);
    // With the third argument false the description is left out, so nothing white reaches row 700.
    EXPECT_LT(WhiteRows(noDesc).second, 700) << "without the option only the caption is drawn";

    b.theme = QStringLiteral("Subject: Doors");
    b.description.clear();
    img = DrawBannerPage(size, b, true);
    // A caption with a theme and no description starts at row 378 or lower.
    EXPECT_GE(WhiteRows(img).first, (1080 / 20) * 7);

    b.description = QStringLiteral("Any door");
    img = DrawBannerPage(size, b, true);
    std::tie(top, bottom) = WhiteRows(img);
    EXPECT_GE(top, (1080 / 20) * 5);
    // Caption, theme and description together reach row 756 or further down.
    EXPECT_GE(bottom, (1080 / 20) * 14);
}

TEST_F(OverlayDrawing, BorderDotsEveryOtherPixelAtThreeInsets) {
    BannerRequest b;
    b.displayBorder = true;
    const QImage img = DrawBannerPage(QSize(200, 100), b, true);
    // Dotted rectangles at insets 0, 5 and 10: each corner pixel is white, the next black, the one
    // after white, and the opposite corner at (199 - k, 97 - k) white.
    for (int k : {0, 5, 10}) {
        EXPECT_EQ(img.pixel(k, k), qRgb(255, 255, 255)) << k;
        EXPECT_EQ(img.pixel(k + 1, k), qRgb(0, 0, 0)) << k;
        EXPECT_EQ(img.pixel(k + 2, k), qRgb(255, 255, 255)) << k;
        EXPECT_EQ(img.pixel(199 - k, 97 - k), qRgb(255, 255, 255)) << k;
    }
    // (3, 3) lies between the first two insets and stays black.
    EXPECT_EQ(img.pixel(3, 3), qRgb(0, 0, 0));
    b.displayBorder = false;
    // With no border and no caption the page has no bright pixel at all.
    EXPECT_EQ(WhiteRows(DrawBannerPage(QSize(200, 100), b, true)).first, -1) << "the blank pause page";
}
} // namespace
