/*
 * Tests the JPEG codec wrapper and picture preparation. ReadJpegHeader gives size and colour model
 * without decoding. DecodeJpeg decodes at 1/1, 1/2, 1/4 or 1/8 into RGB888, and EncodeJpeg writes
 * a QImage back to JPEG. PreparePicture and PreparePictureData pick a reduced decode via the fit
 * rules, resize, and report the source size and denominator. Other formats and CMYK JPEGs go
 * through Qt readers, and every unreadable input must come back with an error and no picture.
 */
#include "pictures/PreparePicture.h"
#include "PictureFixtures.h"
#include "pictures/JpegCodec.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <turbojpeg.h>

#include <gtest/gtest.h>

using namespace pictures_test;

namespace {

// Each channel may differ by the tolerance, since JPEG compression shifts colours a little.
bool Near(QColor actual, QColor expected, int tolerance = 12) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

TEST(JpegCodec, HeaderAndScaledDecodesGiveTheCodecsSizes) {
    const QByteArray jpeg = EncodeJpeg(HalvesPicture(101, 77));
    const JpegHeader header = ReadJpegHeader(jpeg);
    ASSERT_TRUE(header.ok) << header.error.toStdString();
    EXPECT_EQ(QSize(header.width, header.height), QSize(101, 77));
    EXPECT_FALSE(header.cmyk);

    // Reduced sizes round up: 101/2 = 50.5 gives 51, and 77/8 = 9.6 gives 10.
    const QSize expected[] = {{101, 77}, {51, 39}, {26, 20}, {13, 10}};
    const int denominators[] = {1, 2, 4, 8};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(denominators[i]);
        EXPECT_EQ(ScaledJpegSize({101, 77}, denominators[i]), expected[i]);
        QString error;
        const QImage image = DecodeJpeg(jpeg, denominators[i], &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        EXPECT_EQ(image.size(), expected[i]);
        EXPECT_EQ(image.format(), QImage::Format_RGB888);
        // Probing one pixel in from the top-left and bottom-right keeps away from the blurred seam
        // between the halves.
        EXPECT_TRUE(Near(image.pixelColor(1, 1), QColor(220, 20, 20)));
        EXPECT_TRUE(Near(image.pixelColor(image.width() - 2, image.height() - 2), QColor(20, 20, 220)));
    }
    QString error;
    // 3 is not one of the supported denominators, so the decode is refused with a reason.
    EXPECT_TRUE(DecodeJpeg(jpeg, 3, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST(JpegCodec, DamagedOrForeignDataIsRefusedWithAReason) {
    const QByteArray jpeg = EncodeJpeg(NoisePicture(64, 48));
    struct Case {
        const char* what;
        QByteArray data;
    };
    // Each of these fails before any pixel data, in the header itself.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"text", "Dear secretary, here is my entry."},
        {"cut in the header", jpeg.left(40)},
        {"start of image and nothing else", QByteArray("\xFF\xD8\xFF\xD9", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ReadJpegHeader(c.data).ok);
        QString error;
        EXPECT_TRUE(DecodeJpeg(c.data, 1, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
    // Cut in the coded data: the codec gets past it and the picture keeps its size.
    EXPECT_EQ(DecodeJpeg(jpeg.left(jpeg.size() * 2 / 3)).size(), QSize(64, 48));
}

TEST(JpegCodec, AHeaderClaimingAHugePictureIsNotDecodedWhole) {
    QByteArray jpeg = EncodeJpeg(NoisePicture(64, 48));
    // The first 0xFF 0xC0 marks the baseline frame header. After the marker come two length bytes
    // and one precision byte, so height sits at offset 5 and width at 7.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    for (int i : {5, 7}) { // height, then width, big-endian
        jpeg[sof + i] = char(0xEA);
        jpeg[sof + i + 1] = char(0x60); // 60000
    }
    const JpegHeader header = ReadJpegHeader(jpeg);
    ASSERT_TRUE(header.ok);
    EXPECT_EQ(QSize(header.width, header.height), QSize(60000, 60000));
    QString error;
    EXPECT_TRUE(DecodeJpeg(jpeg, 1, &error).isNull());
    EXPECT_EQ(error, QStringLiteral("Picture too large (60000 x 60000)"));
    // With both rules off the fit plays no part; the size check alone refuses the decode, and the
    // same message passes through.
    const PreparedPicture p = PreparePictureData(jpeg, {1920, 1080}, {false, false});
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.error, error);
}

TEST(JpegCodec, EncodesAtQuality90ByDefault) {
    // ARGB32 input shows the encoder accepts a format other than RGB888.
    const QImage picture = HalvesPicture(64, 48).convertToFormat(QImage::Format_ARGB32);
    const QByteArray jpeg = EncodeJpeg(picture);
    ASSERT_FALSE(jpeg.isEmpty());
    const QImage back = DecodeJpeg(jpeg);
    EXPECT_EQ(back.size(), QSize(64, 48));
    EXPECT_TRUE(Near(back.pixelColor(5, 5), QColor(220, 20, 20), 6));
    // A lower quality makes a smaller file of the same noisy picture, so the default is not the lowest.
    const QImage noise = NoisePicture(64, 48);
    EXPECT_GT(EncodeJpeg(noise).size(), EncodeJpeg(noise, 50).size());
    // Same bytes as an explicit 90, so 90 is the default quality.
    EXPECT_EQ(EncodeJpeg(noise), EncodeJpeg(noise, 90));
    QString error;
    // A null image gives no bytes and sets the error.
    EXPECT_TRUE(EncodeJpeg(QImage(), 90, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(PreparePicture, JpegIsDecodedSmallAndResizedToTheFit) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QSize picture;
        PictureResizeRules rules;
        QSize prepared;
        int denominator;
    };
    // 4000x2000 fits to 1920x960; a half decode of 2000x1000 covers it, and a quarter of 1000x500
    // doesn't, so the denominator is 2. 1000x2000 fits to 540x1080, but the half of 500x1000 is
    // too narrow, so it decodes whole.
    const Case cases[] = {
        {"wide, shrunk from a half-size decode", {4000, 2000}, {true, true}, {1920, 960}, 2},
        {"tall, a half would not cover", {1000, 2000}, {true, true}, {540, 1080}, 1},
        {"large kept with shrinking off", {2400, 1200}, {false, true}, {2400, 1200}, 1},
        {"small stretched", {480, 360}, {true, true}, {1440, 1080}, 1},
        {"small kept with stretching off", {480, 360}, {true, false}, {480, 360}, 1},
        {"a single pixel is decoded whole", {1, 1}, {true, false}, {1, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path =
            WriteJpegFile(dir.filePath("picture.jpg"), HalvesPicture(c.picture.width(), c.picture.height()));
        const PreparedPicture p = PreparePicture(path, {1920, 1080}, c.rules);
        ASSERT_TRUE(p.ok()) << p.error.toStdString();
        EXPECT_EQ(p.image.size(), c.prepared);
        EXPECT_EQ(p.image.format(), QImage::Format_RGB888);
        EXPECT_EQ(p.sourceSize, c.picture);
        EXPECT_EQ(p.denominator, c.denominator);
        // The picture is not mirrored or shifted: red stays left, blue right.
        const QImage& img = p.image;
        // In pictures under 8 pixels wide the probe columns 2 and width-3 don't land clearly
        // inside each half; the 1x1 row is such a case.
        if (img.width() < 8)
            continue;
        EXPECT_TRUE(Near(img.pixelColor(2, img.height() / 2), QColor(220, 20, 20)));
        EXPECT_TRUE(Near(img.pixelColor(img.width() - 3, img.height() / 2), QColor(20, 20, 220)));
    }
}

TEST(PreparePicture, OtherFormatsAndCmykGoThroughQtReaders) {
    QTemporaryDir dir;
    const QString png = dir.filePath("picture.png");
    ASSERT_TRUE(HalvesPicture(400, 300).save(png, "PNG"));
    PreparedPicture p = PreparePicture(png, {1920, 1080}, {});
    ASSERT_TRUE(p.ok()) << p.error.toStdString();
    // Empty rules still stretch: 400x300 grows to 1440x1080, so the defaults allow stretching.
    EXPECT_EQ(p.image.size(), QSize(1440, 1080));
    EXPECT_EQ(p.image.format(), QImage::Format_RGB888);

    // A CMYK JPEG, which TurboJPEG cannot turn into RGB.
    std::vector<unsigned char> cmyk(64 * 48 * 4, 0);
    for (size_t i = 0; i < cmyk.size(); i += 4)
        cmyk[i + 1] = 200; // magenta
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // A pitch of 0 means rows are packed tightly, 64*4 bytes each.
    ASSERT_EQ(tjCompress2(tj, cmyk.data(), 64, 0, 48, TJPF_CMYK, &out, &outSize, TJSAMP_444, 90, 0), 0);
    const QByteArray data(reinterpret_cast<const char*>(out), qsizetype(outSize));
    tjFree(out);
    tjDestroy(tj);
    ASSERT_TRUE(ReadJpegHeader(data).cmyk);
    // The 64x48 CMYK picture is stretched by 2 to fill 128x96 after Qt decodes it.
    p = PreparePictureData(data, {128, 96}, {});
    ASSERT_TRUE(p.ok()) << p.error.toStdString();
    EXPECT_EQ(p.image.size(), QSize(128, 96));
}

TEST(PreparePicture, UnreadableFilesGiveAnErrorAndNoPicture) {
    QTemporaryDir dir;
    const QByteArray jpeg = EncodeJpeg(NoisePicture(64, 48));
    struct Case {
        const char* what;
        QByteArray data;
    };
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"text named .jpg", "Dear secretary, here is my entry."},
        {"JPEG cut in the header", jpeg.left(40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("entry.jpg");
        WriteBytes(path, c.data);
        const PreparedPicture p = PreparePicture(path, {1920, 1080}, {});
        EXPECT_FALSE(p.ok());
        EXPECT_FALSE(p.error.isEmpty());
    }
    const PreparedPicture missing = PreparePicture(dir.filePath("missing.jpg"), {1920, 1080}, {});
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.error.isEmpty());
    // A folder path must fail like a missing file; its error text is not checked.
    const PreparedPicture folder = PreparePicture(dir.path(), {1920, 1080}, {});
    EXPECT_FALSE(folder.ok());
}

} // namespace
