/*
 * Tests the size arithmetic used before a picture is shown. PreparedPictureSize applies the shrink
 * and stretch rules on top of FittedSize, the largest size with the picture's proportions inside
 * an area. CoveringJpegScale picks the JPEG decode denominator whose reduced size still covers a
 * target. Each table row is traced so a failure names its case.
 */
#include "pictures/PictureFit.h"
#include "pictures/PreparePicture.h"

#include <gtest/gtest.h>

namespace {

// A row: description, source size, display area, the two resize rules and the expected prepared
// size.
struct FitCase {
    const char* what;
    QSize picture;
    QSize area;
    PictureResizeRules rules;
    QSize expected;
};

TEST(PictureFit, PreparedSizeFollowsTheRulesAndTheFit) {
    const PictureResizeRules both{true, true};
    const PictureResizeRules shrinkOnly{true, false};
    const PictureResizeRules stretchOnly{false, true};
    const PictureResizeRules neither{false, false};
    const QSize hd(1920, 1080);
    // Example: 4000x2000 into 1920x1080 is limited by width, and 2000*1920/4000 gives 960 high.
    // 1919x1079 is smaller both ways, so it is stretched to width 1920; 1079*1920/1919 is 1079.56,
    // which truncates to 1079.
    const FitCase cases[] = {
        {"wide picture shrunk to the width", {4000, 2000}, hd, shrinkOnly, {1920, 960}},
        {"tall picture shrunk to the height", {1000, 2000}, hd, shrinkOnly, {540, 1080}},
        {"same proportions fill the area", {3840, 2160}, hd, both, {1920, 1080}},
        {"only wider than the area", {2000, 500}, hd, shrinkOnly, {1920, 480}},
        {"only taller than the area", {1000, 1200}, hd, shrinkOnly, {900, 1080}},
        {"large picture kept when shrinking is off", {4000, 2000}, hd, stretchOnly, {4000, 2000}},
        {"small picture stretched", {800, 600}, hd, stretchOnly, {1440, 1080}},
        {"one pixel short each way is stretched", {1919, 1079}, hd, both, {1920, 1079}},
        {"small picture kept when stretching is off", {800, 600}, hd, shrinkOnly, {800, 600}},
        {"exactly the area size is left alone", {1920, 1080}, hd, both, {1920, 1080}},
        {"as wide but lower is neither larger nor smaller", {1920, 500}, hd, both, {1920, 500}},
        {"nothing resized with both off", {4000, 2000}, hd, neither, {4000, 2000}},
        // A side that fits to less than one pixel keeps the picture as decoded.
        {"fit of height 0 keeps the picture", {1000, 1}, {500, 500}, both, {1000, 1}},
        {"fit of height 1 is used", {1000, 2}, {500, 500}, both, {500, 1}},
        {"fit of width 0 keeps the picture", {1, 5000}, hd, both, {1, 5000}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PreparedPictureSize(c.picture, c.area, c.rules), c.expected);
    }
}

TEST(PictureFit, FitUsesWholeNumberDivisionAndSurvivesLargeProducts) {
    // The fitted side is truncated, not rounded: 1619.19 becomes 1619.
    EXPECT_EQ(FittedSize({3000, 2001}, {1920, 1080}), QSize(1619, 1080)); // 3000*1080/2001 = 1619.19
    EXPECT_EQ(FittedSize({2001, 3000}, {1080, 1920}), QSize(1080, 1619));
    // Width x area height overflows 32 bits here.
    EXPECT_EQ(FittedSize({60000, 40000}, {60000, 60000}), QSize(60000, 40000));
    // A zero width gives an empty size rather than a division by zero.
    EXPECT_EQ(FittedSize({0, 100}, {1920, 1080}), QSize(0, 0));
}

// Picks the largest of 1, 2, 4 and 8 whose reduced size is at least the target on both sides.
// Reduced sides round up, so 6001/8 = 750.125 counts as 751 and still covers 751.
TEST(PictureFit, ScaledDecodeIsTheSmallestThatStillCovers) {
    struct Case {
        QSize picture;
        QSize target;
        int denominator;
    };
    const Case cases[] = {
        {{6000, 4000}, {1620, 1080}, 2}, {{6000, 4000}, {1500, 1000}, 4}, // a quarter is exactly the target
        {{6000, 4000}, {1501, 1000}, 2},                                  // one pixel more needs the half
        {{6000, 4000}, {750, 500}, 8},   {{6001, 4001}, {751, 501}, 8},   // a scaled side rounds up
        {{1000, 2000}, {540, 1080}, 1}, // half would be 500 wide: never enlarge a reduced decode
        {{800, 600}, {1440, 1080}, 1},   {{1920, 1080}, {1920, 1080}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " for "
                                        << c.target.width() << "x" << c.target.height());
        EXPECT_EQ(CoveringJpegScale(c.picture, c.target), c.denominator);
    }
}

} // namespace
