#include "reports/PdfJpeg.h"

namespace {
// True when the data is a JPEG that decodes without a fatal error in a colour space PDF viewers show as
// is; CMYK files are left to the conversion because viewers disagree on their inversion. An eighth-size
// decode still reads every coded block, so it finds the same faults at a fraction of the cost.
bool IsSoundJpeg(const QByteArray& data, QString* why) {
    if (data.size() < 4 || uchar(data[0]) != 0xFF || uchar(data[1]) != 0xD8)
        return false;
    const JpegHeader header = ReadJpegHeader(data);
    if (!header.ok) {
        *why = header.error;
        return false;
    }
    if (header.cmyk)
        return false;
    return !DecodeJpeg(data, 8, why).isNull();
}
} // namespace

QByteArray JpegForPdf(const QByteArray& data, QString* error) {
    if (data.isEmpty()) {
        if (error)
            *error = QStringLiteral("the file is empty");
        return {};
    }
    QString why;
    if (IsSoundJpeg(data, &why))
        return data;
    const QImage image = QImage::fromData(data);
    if (image.isNull()) {
        if (error)
            *error = why.isEmpty() ? QStringLiteral("the file is not a readable picture")
                                   : QStringLiteral("the file is not a readable picture (%1)").arg(why);
        return {};
    }
    return EncodeJpeg(image, 90, error);
}
