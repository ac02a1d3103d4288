#include "pictures/SmoothResize.h"
#include "PictureFixtures.h"

#include <gtest/gtest.h>

using namespace pictures_test;

namespace {

// The resampling written out one pixel at a time, straight from its definition: 15-bit steps, the upper
// row and the next, the left column and the next, four weights that sum to 32768.
QImage ReferenceResize(const QImage& src, QSize size) {
    const int sw = src.width();
    const int sh = src.height();
    const long long sx = (long long)(sw - 1) * 32768 / size.width();
    const long long sy = (long long)(sh - 1) * 32768 / size.height();
    QImage dst(size, QImage::Format_RGB888);
    for (int r = 0; r < size.height(); ++r) {
        const long long y = r * sy;
        const int top = int(y >> 15);
        const int bottom = sh == 1 ? top : top + 1;
        const long long fy = y & 32767;
        for (int c = 0; c < size.width(); ++c) {
            const long long x = c * sx;
            const int leftCol = int(x >> 15);
            const int rightCol = sw == 1 ? leftCol : leftCol + 1;
            const long long fx = x & 32767;
            const long long u = fx * (32768 - fy) >> 15;
            const long long ul = 32768 - fy - u;
            const long long v = fx * fy >> 15;
            const long long ll = fy - v;
            const uchar* ua = src.constScanLine(top) + leftCol * 3;
            const uchar* ub = src.constScanLine(top) + rightCol * 3;
            const uchar* la = src.constScanLine(bottom) + leftCol * 3;
            const uchar* lb = src.constScanLine(bottom) + rightCol * 3;
            uchar* out = dst.scanLine(r) + c * 3;
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = uchar((ul * ua[ch] + u * ub[ch] + ll * la[ch] + v * lb[ch]) >> 15);
        }
    }
    return dst;
}

// Compares whole pictures but reports only the first differing pixel.
testing::AssertionResult SamePixels(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size() || actual.format() != expected.format())
        return testing::AssertionFailure() << "size or format differs";
    for (int y = 0; y < actual.height(); ++y) {
        const uchar* a = actual.constScanLine(y);
        const uchar* e = expected.constScanLine(y);
        for (int i = 0; i < actual.width() * 3; ++i)
            if (a[i] != e[i])
                return testing::AssertionFailure() << "pixel (" << i / 3 << ", " << y << ") channel " << i % 3
                                                   << ": " << int(a[i]) << " instead of " << int(e[i]);
    }
    return testing::AssertionSuccess();
}

TEST(SmoothResize, EveryChannelIsTheWeightedAverageOfItsFourNeighbours) {
    struct Case {
        QSize from;
        QSize to;
    };
    const Case cases[] = {
        {{4000, 3000}, {1440, 1080}}, // a camera picture shrunk for a projector
        {{800, 600}, {1920, 1440}},   // a small picture stretched
        {{7, 5}, {3, 2}},             // odd sizes, large steps
        {{1, 6}, {4, 3}},             // one column: the right neighbour is the same pixel
        {{6, 1}, {3, 4}},             // one row: the lower neighbour is the same row
        {{1, 1}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.width() << "x" << c.from.height() << " to " << c.to.width()
                                        << "x" << c.to.height());
        const QImage src = NoisePicture(c.from.width(), c.from.height());
        QImage dst(c.to, QImage::Format_RGB888);
        SmoothResize(src, dst);
        EXPECT_TRUE(SamePixels(dst, ReferenceResize(src, c.to)));
    }
}

TEST(SmoothResize, BothPicturesBecome24BitAndEqualSizesCopy) {
    const QImage rgb = NoisePicture(40, 30);
    const QImage argb = rgb.convertToFormat(QImage::Format_ARGB32);

    QImage dst(20, 15, QImage::Format_ARGB32);
    SmoothResize(argb, dst);
    EXPECT_EQ(dst.format(), QImage::Format_RGB888);
    EXPECT_EQ(dst.size(), QSize(20, 15));
    EXPECT_TRUE(SamePixels(dst, ReferenceResize(rgb, {20, 15})));

    QImage same(40, 30, QImage::Format_RGB32);
    SmoothResize(argb, same);
    EXPECT_TRUE(SamePixels(same, rgb));

    EXPECT_TRUE(SmoothResized(rgb, QSize(0, 10)).isNull());
    EXPECT_TRUE(SmoothResized(QImage(), QSize(10, 10)).isNull());
}

} // namespace
