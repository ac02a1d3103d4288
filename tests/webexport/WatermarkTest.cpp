/*
 * Checks ApplyWatermark, WatermarkShows and LoadWatermark on small in-memory pictures. A mark is
 * scaled to a share of the picture's height, centred and blended. Opacity 0 leaves the picture
 * alone and 255 replaces the covered pixels. The blend uses an arithmetic right shift, and a
 * transparent colour taken from the mark's bottom-left pixel lets the picture show through. Filled
 * gives single-colour images for exact pixel checks, and Pattern gives images whose pixels all
 * differ, so any stray change is caught. The loading test writes files into a temporary folder and
 * checks how the suffix picks the reader.
 */
#include "webexport/Watermark.h"

#include "webexport/QtPrint.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage Filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// Every pixel differs, so a pixel changed where none should be shows.
QImage Pattern(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 11) % 256, (x + y) % 256));
    return image;
}

// Only opacity, size share and the transparency flag are set. Every other WatermarkOptions field
// keeps its default.
WatermarkOptions Options(int alpha, int percent = 50, bool transparent = false) {
    WatermarkOptions o;
    o.alphaBlend = alpha;
    o.sizePercent = percent;
    o.transparent = transparent;
    return o;
}

TEST(Watermark, OpacityZeroLeavesThePictureAsItWasAndFullOpacityReplacesTheCoveredPixels) {
    const QImage picture = Pattern(40, 20);
    const QImage mark = Filled(10, 10, QColor(200, 10, 90));

    QImage untouched = picture;
    ApplyWatermark(untouched, mark, Options(0));
    EXPECT_EQ(untouched, picture);
    // With opacity 0 the mark counts as not showing, so callers can skip it.
    EXPECT_FALSE(WatermarkShows(mark, Options(0)));

    // 50 % of 20 = a 10 x 10 mark, centred at (15, 5).
    QImage covered = picture;
    ApplyWatermark(covered, mark, Options(255));
    // Every pixel is checked, so both the mark's place and the untouched surround are tested.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 15 && x < 25 && y >= 5 && y < 15;
            EXPECT_EQ(covered.pixelColor(x, y), inside ? QColor(200, 10, 90) : picture.pixelColor(x, y))
                << x << "," << y;
        }
}

TEST(Watermark, BlendShiftsArithmeticallyAndKeepsTheLowByte) {
    // new = mark + ((picture - mark) * (255 - a)) >> 8, a = 80: k = 175.
    struct Case {
        int picture;
        int mark;
        int expected;
    };
    const Case cases[] = {
        {255, 0, 174}, // 255 * 175 = 44625 >> 8 = 174
        {0, 255, 80},  // -44625 >> 8 = -175 (toward minus infinity; truncating would give 81)
        {100, 100, 100}, {101, 100, 100}, // 175 >> 8 = 0
        {99, 100, 99},                    // -175 >> 8 = -1
    };
    // With a 100% share the 4 x 4 mark covers the whole 4 x 4 picture, so pixel (1,1) is blended.
    // Grey values make the red channel enough to check.
    for (const Case& c : cases) {
        QImage picture = Filled(4, 4, QColor(c.picture, c.picture, c.picture));
        ApplyWatermark(picture, Filled(4, 4, QColor(c.mark, c.mark, c.mark)), Options(80, 100));
        EXPECT_EQ(picture.pixelColor(1, 1).red(), c.expected) << c.picture << " under " << c.mark;
    }
}

TEST(Watermark, TransparentColourIsTheMarksBottomLeftPixel) {
    // The bottom-left pixel (0,3) is green, so green becomes the transparent colour and only the
    // red pixel at (1,1) is drawn.
    QImage mark = Filled(4, 4, QColor(0, 255, 0));
    mark.setPixelColor(1, 1, QColor(255, 0, 0));
    const QImage picture = Filled(4, 4, QColor(10, 20, 30));
    QImage shown = picture;
    ApplyWatermark(shown, mark, Options(255, 100, true));
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(255, 0, 0));
    // Both corners are green in the mark and so transparent: the picture shows there.
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_EQ(shown.pixelColor(3, 3), QColor(10, 20, 30));
    QImage opaque = picture;
    ApplyWatermark(opaque, mark, Options(255, 100, false));
    // Without the flag, the green pixels are drawn like any other.
    EXPECT_EQ(opaque.pixelColor(0, 0), QColor(0, 255, 0));
}

TEST(Watermark, MarkIsScaledToItsShareOfTheHeightAndClippedWhenWider) {
    const QImage mark = Filled(30, 10, QColor(255, 255, 255));
    QImage picture = Filled(20, 40, QColor(0, 0, 0));
    // 25 % of 40 = 10 high, 30 wide: wider than the picture, so it covers whole rows 15..24.
    ApplyWatermark(picture, mark, Options(255, 25));
    // Rows 14/15 and 24/25 sit on both edges of the covered rows, and columns 0 and 19 are the
    // picture's ends. The clipped mark must reach both sides of the picture.
    for (int y : {14, 15, 24, 25})
        for (int x : {0, 19})
            EXPECT_EQ(picture.pixelColor(x, y).red(), y >= 15 && y < 25 ? 255 : 0) << x << "," << y;
}

TEST(Watermark, LoadFollowsTheNameAndReportsAFileOfAnotherKind) {
    // The five files share one PNG's bytes or picture, so only the name and the reader can change
    // the outcome.
    QTemporaryDir dir;
    const QImage picture = Pattern(12, 8);
    ASSERT_TRUE(picture.save(dir.filePath("mark.png"), "PNG"));
    ASSERT_TRUE(picture.save(dir.filePath("mark.BMP"), "BMP"));
    ASSERT_TRUE(QFile::copy(dir.filePath("mark.png"), dir.filePath("png-inside.jpg")));
    ASSERT_TRUE(QFile::copy(dir.filePath("mark.png"), dir.filePath("mark.txt")));

    // The box starts as a red 2 x 2 image, so a load that left it untouched would fail the
    // comparisons.
    QImage box = Filled(2, 2, Qt::red);
    QString error;
    EXPECT_TRUE(LoadWatermark(dir.filePath("mark.png"), box, &error));
    // Loaded marks are converted to RGB888, which lets them compare equal to the RGB888 pattern.
    EXPECT_EQ(box.format(), QImage::Format_RGB888);
    EXPECT_EQ(box, picture);
    // The upper-case suffix still finds the BMP reader.
    EXPECT_TRUE(LoadWatermark(dir.filePath("mark.BMP"), box, &error));
    EXPECT_EQ(box, picture);

    // No reader for the name: the box is emptied, without an error.
    EXPECT_TRUE(LoadWatermark(dir.filePath("mark.txt"), box, &error));
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(LoadWatermark(QString(), box, &error));

    // The box is filled again so the failed load below visibly empties it.
    box = picture;
    // PNG bytes under a JPEG name fail to read, and this failure returns false with a message.
    EXPECT_FALSE(LoadWatermark(dir.filePath("png-inside.jpg"), box, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(box.isNull());
    // A file that does not exist also returns false.
    EXPECT_FALSE(LoadWatermark(dir.filePath("missing.png"), box, &error));
}

} // namespace
