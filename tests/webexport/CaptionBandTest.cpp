/*
 * Checks the caption band that AddCaptionBand adds below a picture: its height, the font size it
 * picks, where its two lines fall and how its text is aligned. Each test builds a solid picture
 * with Picture and white-on-black options with Options, then reads pixels of the returned image.
 * TextColumns finds text by looking for a red channel above 128, which the picture's colour never
 * has. Every test calls Options before any text is measured, because Options creates the GUI
 * application that font measuring needs.
 */
#include "webexport/CaptionBand.h"

#include "webexport/GuiApp.h"
#include "webexport/QtPrint.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

QImage Picture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    // The red channel of 30 stays well under TextColumns' threshold of 128, so picture pixels are
    // never taken for caption text.
    image.fill(QColor(30, 120, 200));
    return image;
}

// The font, colours and offset are fixed so that the expected font sizes and band heights below
// hold on every run.
CaptionOptions Options(bool title, bool photographer, bool twoLines) {
    EnsureGuiApplication();
    CaptionOptions o;
    o.includeTitle = title;
    o.includePhotographer = photographer;
    o.twoLines = twoLines;
    o.fontName = QStringLiteral("DejaVu Sans");
    o.fontColour = Qt::white;
    o.background = Qt::black;
    o.offset = 10;
    return o;
}

// The first and last columns of the band (rows from..to) holding text.
std::pair<int, int> TextColumns(const QImage& image, int from, int to) {
    // Both stay -1 when no column in the rows holds text, which callers test with ">= 0".
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = from; y < to; ++y)
            if (image.pixelColor(x, y).red() > 128) {
                if (first < 0)
                    first = x;
                last = x;
                // The break only leaves the row loop, so each column holding text moves `last` on,
                // and it ends at the rightmost such column.
                break;
            }
    return {first, last};
}

TEST(CaptionBand, BandIsTwoOrFourTimesTheFontSize) {
    struct Case {
        bool title;
        bool photographer;
        bool twoLines;
        int band;
    };
    // The band is 2 x font size per line, giving 26 for one line and 52 for two at size 13. Asking
    // for two lines with only the title or only the photographer still gives one line of 26.
    const Case cases[] = {
        {true, true, true, 52},
        {true, true, false, 26},
        {true, false, true, 26},
        {false, true, true, 26},
    };
    for (const Case& c : cases) {
        const CaptionResult r = AddCaptionBand(
            Picture(1000, 300), Options(c.title, c.photographer, c.twoLines), "Sunset", "Ann Abbot");
        // At a width of 1000 both texts fit at 13 points.
        EXPECT_EQ(r.fontSize, 13);
        EXPECT_EQ(r.image.size(), QSize(1000, 300 + c.band)) << c.title << c.photographer << c.twoLines;
        // A pixel well inside the original 300 rows keeps the picture's colour, so the band is
        // added below and not drawn over it.
        EXPECT_EQ(r.image.pixelColor(500, 150), QColor(30, 120, 200)) << "the picture stays on top";
        // The last pixel of the band is background, so the band fills the full width and the added
        // height.
        EXPECT_EQ(r.image.pixelColor(999, 300 + c.band - 1), QColor(Qt::black));
    }
}

TEST(CaptionBand, TwoLinesPutThePhotographerUnderTheTitle) {
    const CaptionResult r =
        AddCaptionBand(Picture(600, 100), Options(true, true, true), "Sunset", "Ann Abbot");
    // The first line takes rows 100..125 and the second 126..151 (2 x 13 each), and each must show
    // some text.
    EXPECT_GE(TextColumns(r.image, 100, 126).first, 0);
    EXPECT_GE(TextColumns(r.image, 126, 152).first, 0);
}

TEST(CaptionBand, FontShrinksToTheLargestSizeThatFitsAndNotBelowSix) {
    const QString title = QStringLiteral("A Rather Long Title For A Small Picture");
    const CaptionOptions o = Options(true, true, false);
    QImage probe(1, 1, QImage::Format_RGB888);
    // Measures the one-line caption as title, separator and photographer plus the offset on both
    // sides. The 1 x 1 image is the paint device, so the metrics match those taken on an image
    // rather than on a screen.
    auto needed = [&](int size) {
        QFont font(o.fontName);
        font.setPointSize(size);
        return QFontMetrics(font, &probe).horizontalAdvance(title + "   -   " + "Ann Abbot") + 2 * o.offset;
    };
    // A width that fits at 10 points but not at 11.
    const int width = needed(10) + 1;
    // Guards the case below: if size 11 also fitted, the expected size of 10 would prove nothing.
    ASSERT_GT(needed(11), width);
    CaptionResult r = AddCaptionBand(Picture(width, 50), o, title, "Ann Abbot");
    EXPECT_EQ(r.fontSize, 10);
    EXPECT_EQ(r.image.height(), 50 + 2 * 10);

    // A doubled title does not fit at 300 pixels at any size, so the size stops at the floor of 6
    // and the band is 2 x 6.
    r = AddCaptionBand(Picture(300, 50), o, title + title, "Ann Abbot");
    EXPECT_EQ(r.fontSize, 6);
    EXPECT_EQ(r.image.height(), 50 + 2 * 6);

    // With two lines the floor of 6 still applies, and the band holds two lines of 2 x 6 each.
    CaptionOptions two = Options(true, true, true);
    r = AddCaptionBand(Picture(300, 50), two, title + title, "Ann Abbot");
    EXPECT_EQ(r.fontSize, 6);
    EXPECT_EQ(r.image.height(), 50 + 4 * 6);
}

TEST(CaptionBand, AlignmentLeftCentreRight) {
    const int width = 800;
    // Position 0 is left, 2 is right and 1 is centred. The photographer is empty, so only the
    // title line is drawn.
    for (int position : {0, 1, 2}) {
        CaptionOptions o = Options(true, false, true);
        o.position = position;
        o.offset = 40;
        const CaptionResult r = AddCaptionBand(Picture(width, 100), o, "Harbour Lights", "");
        const auto [first, last] = TextColumns(r.image, 100, r.image.height());
        ASSERT_GE(first, 0) << position;
        const int left = first;
        const int right = width - 1 - last;
        // The 3-pixel tolerance allows for glyph side bearings, so the first lit column is not
        // exactly at the offset.
        if (position == 0)
            EXPECT_NEAR(left, 40, 3);
        else if (position == 2)
            EXPECT_NEAR(right, 40, 3);
        else
            EXPECT_NEAR(left, right, 4);
    }
}

} // namespace
