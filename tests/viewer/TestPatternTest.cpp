/*
 * Checks the test pattern drawn for a display size by sampling pixels at positions worked out from
 * its layout: a caption near the top, dotted guide lines at fixed insets, white-filled corner
 * circles, a colour bar, a 21-step grey scale and a photograph fitted in the middle. The fixture
 * makes sure a GUI application exists before each test, since font metrics need one. Horizontal
 * positions follow from the width less 430, the caption's font size from the height divided by 70.
 */
#include "viewer/TestPattern.h"
#include "viewer/ScreenFont.h"
#include "viewer/TBresenham.h"

#include "support/GuiApp.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {
class TestPattern : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApp(); }
    static QRgb Grey(int v) { return qRgb(v, v, v); }
};

// First row, scanning down column range [x0, x1] between rows [y0, y1], with a pixel darker than mid-grey.
int FirstDarkRow(const QImage& img, int x0, int x1, int y0, int y1) {
    // The scan goes row by row, so the first dark pixel found is in the topmost such row; the
    // result is -1 when none is in range.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (qGray(img.pixel(x, y)) < 128)
                return y;
    return -1;
}

TEST_F(TestPattern, FullHdLayout) {
    const QImage img = DrawTestPattern(QSize(1920, 1080), TestPhotograph());
    ASSERT_EQ(img.size(), QSize(1920, 1080));

    // Caption: 15 points, its cell's top at y = 52, centred.
    const QString caption = QStringLiteral("Test image created for screen resolution of 1920 x 1080 pixels");
    const QFontMetrics fm(ScreenFont(QStringLiteral("Calibri"), 1080 / 70));
    EXPECT_EQ(1080 / 70, 15);
    // Centring the caption's advance gives its left edge, so the scan from left to 1920 - left
    // covers the text.
    const int left = (1920 - fm.horizontalAdvance(caption)) / 2;
    const int ink = FirstDarkRow(img, left, 1920 - left, 20, 100);
    EXPECT_GE(ink, 52);
    EXPECT_LE(ink, 52 + fm.ascent()) << "ink starts inside the text cell beginning at 52";
    // Finding nothing dark above row 52 shows the caption does not start earlier.
    EXPECT_EQ(FirstDarkRow(img, left, 1920 - left, 15, 51), -1);

    // Guide lines: alternate pixels at insets 0, 5, 10, 110 and 210.
    for (int k : {0, 5, 10, 110, 210}) {
        // The insets are measured from the left, right and bottom edges; row 30 and column 600 are
        // sampled where a guide line crosses.
        EXPECT_EQ(img.pixel(k, 30), Grey(0)) << k;
        EXPECT_EQ(img.pixel(1919 - k, 30), Grey(0)) << k;
        EXPECT_EQ(img.pixel(600, 1079 - k), Grey(0)) << k;
    }
    EXPECT_EQ(img.pixel(0, 31), Grey(255)) << "every other pixel";

    // Corner circles: white inside even where the guide lines cross.
    EXPECT_EQ(img.pixel(110, 110), Grey(255));
    EXPECT_EQ(img.pixel(1810, 970), Grey(255));

    // Colour bar: segments of (1920 - 430) / 7 = 212, the last 6 longer, 90 rows from 115.
    const int g = 212;
    EXPECT_EQ(img.pixel(215, 160), qRgb(255, 0, 255));
    EXPECT_EQ(img.pixel(215 + g, 115), qRgb(0, 0, 255)) << "the second segment starts at blue";
    EXPECT_EQ(img.pixel(215 + g, 204), qRgb(0, 0, 255));
    EXPECT_NE(img.pixel(215 + g, 205), qRgb(0, 0, 255)) << "90 rows high";
    EXPECT_EQ(img.pixel(215 + 2 * g, 160), qRgb(0, 255, 255));
    EXPECT_EQ(img.pixel(215 + 6 * g, 160), qRgb(255, 0, 255));
    EXPECT_EQ(img.pixel(1920 - 215, 160), qRgb(0, 0, 255)) << "the last segment ends at W - 215";
    EXPECT_EQ(img.pixel(215 + 6 * g + 109, 160), qRgb(128, 0, 255)) << "i/n = 109/218 -> 127.5 ... rounded";

    // Grey scale: steps of 70 after a white margin of 10, a black margin of 10 after the last.
    const int top = 1080 - 205;
    EXPECT_EQ(img.pixel(215 + 9, top + 5), Grey(255));
    for (int m = 0; m <= 20; ++m) {
        // The width less 430 is 1490; 21 steps of 70 take 1470, leaving 20 for two margins of 10.
        const int x = 215 + 10 + m * 70;
        EXPECT_EQ(img.pixel(x, top + 2), Grey(GreyStepLevel(m))) << m;
        EXPECT_EQ(img.pixel(x + 69, top + 2), Grey(GreyStepLevel(m))) << m;
    }
    EXPECT_EQ(img.pixel(215 + 10 + 21 * 70, top + 5), Grey(0));
    EXPECT_EQ(img.pixel(215 + 10 + 21 * 70 + 9, top + 5), Grey(0));
    EXPECT_NE(img.pixel(215 + 10 + 21 * 70 + 10, top + 5), Grey(0));

    // The photograph fills the middle: (1420 x 580) fitted square 580, centred.
    EXPECT_NE(img.pixel(960, 540), Grey(255));
    // The 580-pixel square centred in 1420 columns from 250 starts at 250 + 420 = 670, so three
    // pixels to its left is still white.
    EXPECT_EQ(img.pixel(250 + (1420 - 580) / 2 - 3, 540), Grey(255));
}

// The expected levels match 255 x (20 - m) / 20 with halves rounded to even: m = 2 gives 229.5,
// which becomes 230, and m = 6 gives 178.5, which becomes 178.
TEST_F(TestPattern, GreyLevelsRoundHalvesToEven) {
    const int expected[21] = {255, 242, 230, 217, 204, 191, 178, 166, 153, 140, 128,
                              115, 102, 89,  76,  64,  51,  38,  26,  13,  0};
    for (int m = 0; m <= 20; ++m)
        EXPECT_EQ(GreyStepLevel(m), expected[m]) << m;
    // Step 1 of 2 between red 255 and 0 is 127.5, and the expected result rounds it to 128.
    EXPECT_EQ(TBresenham::GradientColour(QColor(255, 0, 255), QColor(0, 0, 255), 1, 2), QColor(128, 0, 255));
    EXPECT_EQ(TBresenham::GradientColour(QColor(0, 0, 0), QColor(5, 3, 1), 1, 2), QColor(2, 2, 0))
        << "2.5 -> 2, 1.5 -> 2, 0.5 -> 0";
}

// 594 = 21 x 28 + 6, so the margins are 3. Step 0 is white like the left margin, and step 20 is
// black like the right margin, so the samples cross those edges without a change of colour.
TEST_F(TestPattern, NarrowDisplayStepsAndTinyDisplayWithoutPhotograph) {
    const QImage img = DrawTestPattern(QSize(1024, 768), TestPhotograph());
    const int top = 768 - 205;
    // (1024 - 430) = 594: steps of 28, margins of 3.
    EXPECT_EQ(img.pixel(215 + 2, top + 2), Grey(255));
    EXPECT_EQ(img.pixel(215 + 3, top + 2), Grey(255)) << "step 0 is white too";
    EXPECT_EQ(img.pixel(215 + 3 + 28, top + 2), Grey(GreyStepLevel(1)));
    EXPECT_EQ(img.pixel(215 + 3 + 28 - 1, top + 2), Grey(255));
    EXPECT_EQ(img.pixel(215 + 3 + 20 * 28, top + 2), Grey(0));
    EXPECT_EQ(img.pixel(215 + 3 + 21 * 28 + 2, top + 2), Grey(0));
    EXPECT_NE(img.pixel(215 + 3 + 21 * 28 + 3, top + 2), Grey(0));

    // The photograph area here is 500 less than each dimension: 500 x 500 leaves none, while 502 x
    // 502 leaves 2 x 2.
    const QImage tiny = DrawTestPattern(QSize(500, 500), TestPhotograph());
    ASSERT_EQ(tiny.size(), QSize(500, 500));
    EXPECT_EQ(tiny.pixel(250, 250), Grey(255)) << "no room for the photograph";
    const QImage small = DrawTestPattern(QSize(502, 502), TestPhotograph());
    EXPECT_NE(small.pixel(251, 251), Grey(255)) << "2 x 2 still shows it";
}
} // namespace
