/*
 * Tests the web export picture steps. Size rules come first: when a picture needs shrinking before
 * collection and when it needs resizing, plus the fitted sizes that result. Then come file tests
 * on JPEGs built from a synthetic gradient. These check that collecting copies or shrinks a
 * picture and strips metadata only on request, that failing steps leave the source bytes intact,
 * and that web sizing rewrites a file only when the rules call for it.
 */
#include "webexport/WebPicture.h"

#include "metadata/MetadataRemoval.h"
#include "pictures/JpegCodec.h"
#include "webexport/QtPrint.h"

#include <QFile>
#include <QTemporaryDir>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

namespace {

// Builds a picture where red rises left to right and green rises top to bottom, so scaling changes
// pixel content; qMax keeps a one-pixel side from dividing by zero.
QImage Gradient(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // RGB888 stores three bytes per pixel, so pixel x starts at byte 3 * x of its scan
            // line.
            line[3 * x] = uchar(x * 255 / qMax(1, w - 1));
            line[3 * x + 1] = uchar(y * 255 / qMax(1, h - 1));
            line[3 * x + 2] = 128;
        }
    }
    return image;
}

// Encodes the gradient at quality 90 and returns the path, so each test gets a real JPEG of a
// known size.
QString WriteJpeg(const QTemporaryDir& dir, const QString& name, QSize size) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(EncodeJpeg(Gradient(size.width(), size.height()), 90));
    return path;
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Takes the dimensions from the JPEG header alone, without decoding the picture.
QSize SizeOf(const QString& path) {
    const JpegHeader h = ReadJpegHeader(Bytes(path));
    return {h.width, h.height};
}

// Reports whether Exiv2 finds any Exif entry in the file.
bool HasExif(const QString& path) {
    auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    return !image->exifData().empty();
}

// The tolerance is a tenth of each limit: 1920 + 192 = 2112 and 1080 + 108 = 1188 still pass,
// while 2113 wide or 1189 high trips the pre-shrink.
TEST(WebPicture, PreShrinkOnlyBeyondATenthOverTheEntryLimits) {
    const QSize limits(1920, 1080);
    struct Case {
        QSize picture;
        bool shrink;
    };
    const Case cases[] = {
        {{3000, 2000}, true}, {{2100, 1000}, false}, {{2112, 1188}, false}, // 1920 + 192, 1080 + 108
        {{2113, 1000}, true}, {{1000, 1189}, true},  {{800, 600}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeedsPreShrink(c.picture, limits), c.shrink)
            << c.picture.width() << "x" << c.picture.height();
    // Fitting keeps the aspect ratio: min(1920/3000, 1080/2000) = 0.54, so 3000x2000 becomes
    // 1620x1080.
    EXPECT_EQ(WebFittedSize({3000, 2000}, limits), QSize(1620, 1080));
}

TEST(WebPicture, WebResizeRulesAndFittedSizes) {
    struct Case {
        QSize picture;
        QSize limits;
        bool reduceOnly;
        bool resize;
        QSize fitted;
    };
    // Fitted sides round down. For example, 1025x400 into 1024x400 gives 400 * 1024 / 1025 =
    // 399.6, which becomes 399, and 1620x1080 into 1024x768 gives 682.67, which becomes 682. The
    // 10000x2 case would scale to 0.2 but is held at 1.
    const Case cases[] = {
        {{800, 300}, {1024, 400}, true, false, {}},
        {{800, 300}, {1024, 400}, false, true, {1024, 384}},
        // One side equal is still a resize: the height differs.
        {{1024, 768}, {1024, 400}, false, true, {533, 400}},
        {{1024, 768}, {1024, 400}, true, true, {533, 400}},
        {{1024, 400}, {1024, 400}, false, false, {}},
        // Exactly the web size passes with "Only reduce"; one pixel more on either side is reduced.
        {{1024, 400}, {1024, 400}, true, false, {}},
        {{1025, 400}, {1024, 400}, true, true, {1024, 399}},
        {{1024, 401}, {1024, 400}, true, true, {1021, 400}},
        {{1620, 1080}, {1024, 768}, true, true, {1024, 682}},
        {{10000, 2}, {1024, 400}, true, true, {1024, 1}}, // never a side of 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NeedsWebResize(c.picture, c.limits, c.reduceOnly), c.resize)
            << c.picture.width() << "x" << c.picture.height() << " reduce only " << c.reduceOnly;
        // A fitted size is only meaningful when a resize is expected, so it is checked only then.
        if (c.resize)
            EXPECT_EQ(WebFittedSize(c.picture, c.limits), c.fitted)
                << c.picture.width() << "x" << c.picture.height();
    }
}

TEST(WebPicture, CollectShrinksFarLargerPicturesAndCopiesTheRestUnchanged) {
    QTemporaryDir dir;
    const QString big = WriteJpeg(dir, "big.jpg", {3000, 2000});
    const QString near = WriteJpeg(dir, "near.jpg", {2100, 1000});
    // The 3000x2000 source lies beyond the tenth tolerance and is shrunk. The 2100x1000 source
    // lies within it and must arrive byte for byte.
    const CollectResult a = CollectWebPicture(big, dir.filePath("a.jpg"), {1920, 1080}, false);
    const CollectResult b = CollectWebPicture(near, dir.filePath("b.jpg"), {1920, 1080}, false);
    EXPECT_EQ(a.failure, CollectResult::Failure::None) << a.error.toStdString();
    EXPECT_EQ(b.failure, CollectResult::Failure::None) << b.error.toStdString();
    EXPECT_EQ(SizeOf(dir.filePath("a.jpg")), QSize(1620, 1080));
    EXPECT_EQ(Bytes(dir.filePath("b.jpg")), Bytes(near));
}

TEST(WebPicture, CollectRemovesMetadataOnlyWhenAsked) {
    QTemporaryDir dir;
    const QString source = WriteJpeg(dir, "tagged.jpg", {640, 480});
    {
        // Writes an Artist tag so the source certainly carries Exif. The block scope closes the
        // Exiv2 handle before the file is read again.
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(source).toStdString());
        image->readMetadata();
        image->exifData()["Exif.Image.Artist"] = std::string("Jo Photographer");
        image->writeMetadata();
    }
    ASSERT_TRUE(HasExif(source));
    EXPECT_EQ(CollectWebPicture(source, dir.filePath("kept.jpg"), {1920, 1080}, false).failure,
              CollectResult::Failure::None);
    EXPECT_EQ(CollectWebPicture(source, dir.filePath("clean.jpg"), {1920, 1080}, true).failure,
              CollectResult::Failure::None);
    EXPECT_TRUE(HasExif(dir.filePath("kept.jpg")));
    EXPECT_FALSE(HasExif(dir.filePath("clean.jpg")));
    EXPECT_TRUE(HasExif(source)) << "the entry's own file is never touched";
}

// The source file is a few bytes of text, so every step that decodes or parses it must fail.
TEST(WebPicture, StepsOnAFileThatIsNoPictureFailAndLeaveItAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.jpg");
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("\xFF\xD8 not really a picture");
    }
    const QByteArray before = Bytes(path);
    const CollectResult collected = CollectWebPicture(path, dir.filePath("copy.jpg"), {1920, 1080}, true);
    // Only the metadata removal fails here; the plain copy is still made, as HasCopy confirms.
    EXPECT_EQ(collected.failure, CollectResult::Failure::Metadata);
    EXPECT_TRUE(collected.HasCopy());
    QString error;
    EXPECT_FALSE(SizeWebPicture(path, {1024, 400}, false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(CaptionWebPicture(path, CaptionOptions{}, "t", "p", &error));
    QImage mark(10, 10, QImage::Format_RGB888);
    mark.fill(Qt::red);
    EXPECT_FALSE(WatermarkWebPicture(path, mark, WatermarkOptions{}, &error));
    // None of the failed steps may rewrite the source file.
    EXPECT_EQ(Bytes(path), before);
}

TEST(WebPicture, WebSizeLeavesAPictureWithinTheLimitsUntouched) {
    QTemporaryDir dir;
    const QString exact = WriteJpeg(dir, "exact.jpg", {1024, 400});
    const QByteArray exactBefore = Bytes(exact);
    // A picture exactly at the limits stays untouched whether or not only reductions are allowed.
    for (bool reduceOnly : {true, false}) {
        QString error;
        ASSERT_TRUE(SizeWebPicture(exact, {1024, 400}, reduceOnly, &error)) << error.toStdString();
        EXPECT_EQ(Bytes(exact), exactBefore) << "reduce only " << reduceOnly;
    }
    const QString path = WriteJpeg(dir, "small.jpg", {800, 300});
    const QByteArray before = Bytes(path);
    QString error;
    ASSERT_TRUE(SizeWebPicture(path, {1024, 400}, true, &error)) << error.toStdString();
    EXPECT_EQ(Bytes(path), before);
    // Without the reduce-only rule, the 800x300 picture is enlarged by min(1024/800, 400/300) =
    // 1.28 to 1024x384.
    ASSERT_TRUE(SizeWebPicture(path, {1024, 400}, false, &error)) << error.toStdString();
    EXPECT_EQ(SizeOf(path), QSize(1024, 384));
}

} // namespace
