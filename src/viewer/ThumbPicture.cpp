/*
 * Turns a picture file into a thumbnail image: PrepareThumbPicture takes a cached eighth when that
 * scale is chosen, otherwise reads the file and decodes the JPEG at the scale ThumbDecodeScale
 * picks, storing eighths in the cache, or hands other files to the picture module; Fitted then
 * resizes the result to the size ThumbFittedSize gives.
 */
#include "viewer/ThumbPicture.h"

#include "pictures/JpegCodec.h"
#include "pictures/PreparePicture.h"
#include "pictures/SmoothResize.h"

#include <QFile>

namespace {
constexpr qint64 kMaxPictureBytes = 512LL * 1024 * 1024;

ThumbPicture Failed(const QString& why) {
    ThumbPicture t;
    t.error = why;
    return t;
}
} // namespace

int ThumbDecodeScale(QSize full, QSize area) {
    // The header gives the 1/8 size without decoding it.
    return ThumbDecodeScaleForEighth(ScaledJpegSize(full, 8), area);
}

int ThumbDecodeScaleForEighth(QSize eighth, QSize area) {
    // Picks the first denominator whose decode stays smaller than the area both ways: an eighth of
    // 750 × 500 in an area of 2000 × 1400 fails at full and half size and takes 4, decoding 1500 ×
    // 1000.
    for (const auto& [factor, denominator] : {std::pair{8, 1}, std::pair{4, 2}, std::pair{2, 4}})
        if (factor * eighth.width() < area.width() && factor * eighth.height() < area.height())
            return denominator;
    return 8;
}

QSize ThumbFittedSize(QSize decoded, QSize area) {
    const qint64 w = decoded.width(), h = decoded.height();
    const qint64 aw = area.width(), ah = area.height();
    if (w <= 0 || h <= 0 || aw <= 0 || ah <= 0)
        return {};
    // 64-bit cross products compare aspect ratios: 750 × 500 into 200 × 180 is relatively wider,
    // so the width fills and the size is 200 × 133.
    QSize s = w * ah < aw * h ? QSize(int(w * ah / h), int(ah)) : QSize(int(aw), int(aw * h / w));
    return s.expandedTo(QSize(1, 1));
}

namespace {
ThumbPicture Fitted(ThumbPicture t, const QImage& decoded, QSize area) {
    const QSize size = ThumbFittedSize(decoded.size(), area);
    if (size.isEmpty())
        return Failed(QStringLiteral("No room for the picture"));
    t.image = size == decoded.size() ? decoded : SmoothResized(decoded, size);
    if (t.image.isNull())
        t.error = QStringLiteral("Not enough memory for the picture");
    return t;
}
} // namespace

ThumbPicture PrepareThumbPicture(const QString& path, QSize area, const ThumbCache& cache) {
    ThumbPicture t;
    if (const QImage eighth = cache.FindEighth(path); !eighth.isNull()) {
        t.denominator = ThumbDecodeScaleForEighth(eighth.size(), area);
        // Only the eighth scale is served from the cache; finer scales read the file again.
        if (t.denominator == 8)
            return Fitted(t, eighth, area);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed(file.errorString());
    if (file.size() > kMaxPictureBytes)
        return Failed(QStringLiteral("File too large"));
    const QByteArray data = file.readAll();
    const JpegHeader header = ReadJpegHeader(data);
    QImage decoded;
    if (header.ok && !header.cmyk) {
        t.denominator = ThumbDecodeScale(QSize(header.width, header.height), area);
        decoded = DecodeJpeg(data, t.denominator, &t.error);
        // StoreEighth ignores a null decode.
        if (t.denominator == 8)
            cache.StoreEighth(path, decoded);
    } else {
        // Not a JPEG TurboJPEG reads: the picture module reads it whole.
        const PreparedPicture p = PreparePictureData(data, QSize(), {false, false});
        t.denominator = 1;
        t.error = p.error;
        decoded = p.image;
    }
    // A failed decode returns with its error and denominator set and no image.
    if (decoded.isNull())
        return t;
    return Fitted(t, decoded, area);
}
