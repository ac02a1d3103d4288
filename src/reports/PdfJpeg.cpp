#include "reports/PdfJpeg.h"

#include <QPainter>

#include <turbojpeg.h>

#include <memory>

namespace {
struct TjCloser {
    void operator()(void* handle) const {
        if (handle)
            tjDestroy(handle);
    }
};
using TjHandle = std::unique_ptr<void, TjCloser>;

// True when the data is a JPEG that decodes without a fatal error in a colour space PDF viewers show as
// is; CMYK files are left to the conversion because viewers disagree on their inversion.
bool IsSoundJpeg(const QByteArray& data, QString* why) {
    if (data.size() < 4 || uchar(data[0]) != 0xFF || uchar(data[1]) != 0xD8)
        return false;
    TjHandle tj(tjInitDecompress());
    if (!tj)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.get(), bytes, ulong(data.size()), &width, &height, &subsamp, &colorspace) !=
        0) {
        *why = QString::fromLocal8Bit(tjGetErrorStr2(tj.get()));
        return false;
    }
    if (width <= 0 || height <= 0 ||
        (colorspace != TJCS_RGB && colorspace != TJCS_YCbCr && colorspace != TJCS_GRAY))
        return false;
    std::vector<unsigned char> pixels(size_t(width) * size_t(height));
    if (tjDecompress2(tj.get(), bytes, ulong(data.size()), pixels.data(), width, 0, height, TJPF_GRAY, 0) !=
            0 &&
        tjGetErrorCode(tj.get()) == TJERR_FATAL) {
        *why = QString::fromLocal8Bit(tjGetErrorStr2(tj.get()));
        return false;
    }
    return true;
}
} // namespace

QByteArray EncodeJpeg(const QImage& image, int quality, QString* error) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        if (error)
            *error = QStringLiteral("the picture is empty");
        return {};
    }
    QImage rgb(image.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    {
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
    }
    TjHandle tj(tjInitCompress());
    if (!tj) {
        if (error)
            *error = QStringLiteral("the JPEG encoder could not start");
        return {};
    }
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    if (tjCompress2(tj.get(), rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(), TJPF_RGB,
                    &out, &outSize, TJSAMP_444, quality, 0) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(tjGetErrorStr2(tj.get()));
        tjFree(out);
        return {};
    }
    QByteArray jpeg(reinterpret_cast<const char*>(out), qsizetype(outSize));
    tjFree(out);
    return jpeg;
}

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
