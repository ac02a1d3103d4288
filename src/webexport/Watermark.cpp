/*
 * Loads a watermark image and blends it into export pictures. LoadWatermark picks decoders from
 * extension texts found anywhere in the lowercased path and keeps the result as RGB888.
 * WatermarkShows decides whether a blend would change anything. ApplyWatermark scales the mark to
 * a share of the picture height and centres it. It mixes each covered byte with a fixed weight
 * and, when transparency is on, skips mark pixels equal to the mark's bottom-left colour.
 */
#include "webexport/Watermark.h"

#include "pictures/SmoothResize.h"

#include <QImageReader>

namespace {

// The result is converted to RGB888 so ApplyWatermark can step through 3-byte pixels. On failure
// the box is left as it was, and the reader's message goes to error when one is given.
bool ReadAs(const QString& path, const char* format, QImage& box, QString* error) {
    QImageReader reader(path, format);
    // The name chose the reader, so a file of another kind is an error rather than read anyway.
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    box = image.convertToFormat(QImage::Format_RGB888);
    return true;
}

} // namespace

bool LoadWatermark(const QString& path, QImage& box, QString* error) {
    box = QImage();
    const QString name = path.toLower();
    struct Reader {
        bool wanted;
        const char* format;
    };
    const Reader readers[] = {
        {name.contains(QLatin1String(".jpg")) || name.contains(QLatin1String(".jpeg")), "jpeg"},
        {name.contains(QLatin1String(".gif")), "gif"},
        {name.contains(QLatin1String(".bmp")), "bmp"},
        {name.contains(QLatin1String(".png")), "png"},
    };
    // Every matching reader runs in turn, so a name holding two extension texts is read twice and
    // the last success stays. The first failure empties the box and stops the loop.
    for (const Reader& r : readers)
        if (r.wanted && !ReadAs(path, r.format, box, error)) {
            box = QImage();
            return false;
        }
    return true;
}

bool WatermarkShows(const QImage& mark, const WatermarkOptions& options) {
    // At 0 the blend formula would still move each byte by one level.
    return !mark.isNull() && options.alphaBlend > 0 && options.sizePercent > 0;
}

void ApplyWatermark(QImage& picture, const QImage& mark, const WatermarkOptions& options) {
    if (!WatermarkShows(mark, options) || picture.isNull())
        return;
    if (picture.format() != QImage::Format_RGB888)
        picture = picture.convertToFormat(QImage::Format_RGB888);
    const QImage source =
        mark.format() == QImage::Format_RGB888 ? mark : mark.convertToFormat(QImage::Format_RGB888);

    // Height comes from the percentage, and width keeps the mark's aspect ratio. For example,
    // picture height 1000 at 30% gives 300, and a 600x200 mark becomes 900x300. qint64 keeps the
    // products from overflowing.
    const int height = int(qint64(options.sizePercent) * picture.height() / 100);
    const int width = int(qint64(height) * source.width() / source.height());
    if (height < 1 || width < 1)
        return;
    const QImage scaled = height == source.height() ? source : SmoothResized(source, QSize(width, height));
    if (scaled.isNull())
        return;

    // The key colour is read from the unscaled source, not from the scaled mark.
    const QRgb transparentColour = source.pixel(0, source.height() - 1);
    // k is the picture's weight out of 256. For example, alphaBlend 80 gives k 175, so a picture
    // byte of 200 under a mark byte of 100 becomes 100 + (100*175 >> 8) = 168.
    const int k = 255 - qBound(0, options.alphaBlend, 255);
    // Centred; a mark larger than the picture is clipped on both sides.
    const int left = (picture.width() - scaled.width()) / 2;
    const int top = (picture.height() - scaled.height()) / 2;
    // The clip rectangle is in picture coordinates. Mark coordinates are x-left and y-top, which
    // stay inside the mark because x0..x1 and y0..y1 lie within its span.
    const int x0 = qMax(0, left);
    const int y0 = qMax(0, top);
    const int x1 = qMin(picture.width(), left + scaled.width());
    const int y1 = qMin(picture.height(), top + scaled.height());
    const uchar tr = uchar(qRed(transparentColour));
    const uchar tg = uchar(qGreen(transparentColour));
    const uchar tb = uchar(qBlue(transparentColour));
    for (int y = y0; y < y1; ++y) {
        uchar* out = picture.scanLine(y);
        const uchar* m = scaled.constScanLine(y - top);
        for (int x = x0; x < x1; ++x) {
            const uchar* mp = m + 3 * (x - left);
            // A pixel is skipped only when all three bytes match the key colour exactly.
            if (options.transparent && mp[0] == tr && mp[1] == tg && mp[2] == tb)
                continue;
            uchar* p = out + 3 * x;
            // The difference can be negative, so the shift rounds toward minus infinity, and the
            // uchar cast keeps only the low byte.
            for (int c = 0; c < 3; ++c)
                p[c] = uchar(mp[c] + ((int(p[c]) - int(mp[c])) * k >> 8));
        }
    }
}
