#include "pictures/PreparePicture.h"

#include "pictures/JpegCodec.h"
#include "pictures/SmoothResize.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {
// Picture files are read whole; a file far beyond any photograph's size is refused rather than read.
constexpr qint64 kMaxPictureBytes = 512LL * 1024 * 1024;

PreparedPicture Failed(const QString& why) {
    PreparedPicture result;
    result.error = why;
    return result;
}

// Pictures TurboJPEG cannot read (PNG, BMP, CMYK JPEG...) go through Qt's readers at full size.
PreparedPicture PrepareOther(const QByteArray& data, QSize area, PictureResizeRules rules) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull())
        return Failed(data.isEmpty() ? QStringLiteral("Empty file") : reader.errorString());
    image = image.convertToFormat(QImage::Format_RGB888);
    if (image.isNull())
        return Failed(QStringLiteral("Not enough memory for the picture"));
    PreparedPicture result;
    result.sourceSize = image.size();
    const QSize target = PreparedPictureSize(image.size(), area, rules);
    result.image = target == image.size() ? image : SmoothResized(image, target);
    if (result.image.isNull())
        result.error = QStringLiteral("Not enough memory for the picture");
    return result;
}
} // namespace

int CoveringJpegScale(QSize picture, QSize target) {
    for (int denominator : {8, 4, 2}) {
        const QSize scaled = ScaledJpegSize(picture, denominator);
        if (scaled.width() >= target.width() && scaled.height() >= target.height())
            return denominator;
    }
    return 1;
}

PreparedPicture PreparePictureData(const QByteArray& data, QSize area, PictureResizeRules rules) {
    const JpegHeader header = ReadJpegHeader(data);
    const bool jpegData = data.size() >= 2 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8;
    // Qt's JPEG reader is the same codec, so a JPEG TurboJPEG refuses is not tried again.
    if (jpegData && !header.ok)
        return Failed(header.error);
    if (!header.ok || header.cmyk)
        return PrepareOther(data, area, rules);
    PreparedPicture result;
    result.sourceSize = QSize(header.width, header.height);
    const QSize target = PreparedPictureSize(result.sourceSize, area, rules);
    // A picture shown as it is is decoded whole, never rebuilt from a reduced decode.
    result.denominator = target == result.sourceSize ? 1 : CoveringJpegScale(result.sourceSize, target);
    QImage decoded = DecodeJpeg(data, result.denominator, &result.error);
    if (decoded.isNull())
        return result;
    result.image = decoded.size() == target ? decoded : SmoothResized(decoded, target);
    if (result.image.isNull())
        result.error = QStringLiteral("Not enough memory for the picture");
    return result;
}

PreparedPicture PreparePicture(const QString& path, QSize area, PictureResizeRules rules) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed(file.errorString());
    if (file.size() > kMaxPictureBytes)
        return Failed(QStringLiteral("File too large"));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Failed(file.errorString());
    return PreparePictureData(data, area, rules);
}
