/*
 * Checks the JPEG test that Add Entries relies on, and the reading of picture sizes from the file
 * header. Each case is written to the same path in a temporary folder, then put to
 * `IsReadableJpeg`. Every refused case must also return an error text. The fixture helpers write
 * the pictures and their camera tags.
 */
#include "AddEntriesFixture.h"

#include "intake/EntryImageInfo.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

using namespace intake_test;

namespace {

TEST(AddEntriesImage, ReadableJpegCatchesCutAndFalseFiles) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.jpg");
    WriteJpeg(good, 3, 320, 200);
    WriteCamera(good, "Canon", "Canon EOS 80D"); // an EXIF block in front of the image
    const QByteArray bytes = ReadBytes(good);

    // Written with progressive scans, so the check must accept more than the baseline layout that
    // `WriteJpeg` produces.
    const QString progressive = dir.filePath("progressive.jpg");
    {
        QImageWriter writer(progressive, "jpeg");
        writer.setProgressiveScanWrite(true);
        QImage image(320, 200, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(writer.write(image));
    }

    struct Case {
        const char* what;
        QByteArray data;
        bool readable;
    };
    // Bytes after the image's end are accepted. Any cut is refused, even one that drops only the
    // last two bytes where the end marker sits. So are text, empty data and a PNG saved under a
    // `.jpg` name.
    const QList<Case> cases = {
        {"whole", bytes, true},
        {"with a trailer after the end", bytes + QByteArray(5000, 'x'), true},
        {"progressive", ReadBytes(progressive), true},
        {"cut in the header", bytes.left(100), false},
        {"cut in the middle", bytes.left(bytes.size() / 2), false},
        {"cut before the end marker", bytes.left(bytes.size() - 2), false},
        {"text named .jpg", "Dear secretary, here is my entry.", false},
        {"empty", QByteArray(), false},
        {"PNG named .jpg",
         [] {
             QByteArray png;
             QBuffer buffer(&png);
             buffer.open(QIODevice::WriteOnly);
             QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
             return png;
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("case.jpg");
        WriteBytes(path, c.data);
        QString error;
        // On a mismatch, the error text is streamed out so the failure shows why the file was
        // judged as it was.
        EXPECT_EQ(IsReadableJpeg(path, &error), c.readable) << error.toStdString();
        if (!c.readable)
            EXPECT_FALSE(error.isEmpty());
    }
    // A missing file is refused even when no error string is passed in.
    EXPECT_FALSE(IsReadableJpeg(dir.filePath("missing.jpg")));
}

TEST(AddEntriesImage, DimensionsFromTheHeader) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.jpg");
    WriteJpeg(path, 1, 320, 200);
    WriteCamera(path, "Canon", "Canon EOS 80D");
    const ImageDimensions d = ReadEntryDimensions(path);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.width, 320);
    EXPECT_EQ(d.height, 200);

    // Overwriting with plain text leaves no header to read, so `ok` comes back false rather than
    // giving zero sizes.
    WriteBytes(path, "nothing");
    EXPECT_FALSE(ReadEntryDimensions(path).ok);
}

} // namespace
