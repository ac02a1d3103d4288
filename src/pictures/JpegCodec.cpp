/*
 * Wraps TurboJPEG for header reads, scaled decodes into RGB888 and 4:4:4 encodes, and each call
 * makes its own short-lived TurboJpeg instance. DecodeJpeg reads the header through ReadJpegHeader
 * and refuses CMYK and oversized results. It then allocates the QImage and decompresses straight
 * into its scan lines. ScaledJpegSize is the size rule shared with callers, so the buffer matches
 * what the codec writes. EncodeJpeg lays any other format on white before compressing.
 */
#include "pictures/JpegCodec.h"

#include "pictures/TurboJpeg.h"

#include <QPainter>

#include <turbojpeg.h>

namespace {
const unsigned char* Bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// A header can claim up to 65535 x 65535 pixels in a file of a few hundred bytes. Decodes beyond this
// (well above any camera's picture) are refused instead of filling gigabytes with grey.
constexpr qint64 kMaxDecodedPixels = 200LL * 1000 * 1000;

// These are the scale factors 1/1, 1/2, 1/4 and 1/8 this file passes to TurboJPEG. DecodeJpeg
// refuses any other denominator, and ScaledJpegSize reads it as 1.
bool ValidDenominator(int denominator) {
    return denominator == 1 || denominator == 2 || denominator == 4 || denominator == 8;
}
} // namespace

JpegHeader ReadJpegHeader(const QByteArray& data) {
    JpegHeader header;
    if (data.isEmpty()) {
        header.error = QStringLiteral("Empty file");
        return header;
    }
    TurboJpeg tj(TurboJpeg::Kind::Decompress);
    if (!tj.IsValid()) {
        header.error = QStringLiteral("The JPEG decoder could not start");
        return header;
    }
    int subsamp = 0;
    int colorspace = 0;
    // Only the headers are parsed, up to the frame size. A nonzero return means the codec cannot
    // parse the data as JPEG, and the handle then holds the reason.
    if (tjDecompressHeader3(tj.Handle(), Bytes(data), static_cast<unsigned long>(data.size()), &header.width,
                            &header.height, &subsamp, &colorspace) != 0) {
        header.error = tj.LastError();
        return header;
    }
    if (header.width <= 0 || header.height <= 0) {
        header.error = QStringLiteral("Image without size");
        return header;
    }
    // YCCK is CMYK in transformed form, so both are flagged. DecodeJpeg refuses them, and
    // PreparePictureData sends them to Qt's readers instead.
    header.cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    header.gray = colorspace == TJCS_GRAY;
    header.ok = true;
    return header;
}

QSize ScaledJpegSize(QSize full, int denominator) {
    // An unsupported denominator falls back to full size here rather than failing.
    const tjscalingfactor factor{1, ValidDenominator(denominator) ? denominator : 1};
    // TJSCALED rounds up: a 4001 x 3000 picture at 1/8 gives 501 x 375.
    return {TJSCALED(full.width(), factor), TJSCALED(full.height(), factor)};
}

QImage DecodeJpeg(const QByteArray& data, int denominator, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QImage();
    };
    if (!ValidDenominator(denominator))
        return fail(QStringLiteral("Unsupported scale 1/%1").arg(denominator));
    const JpegHeader header = ReadJpegHeader(data);
    if (!header.ok)
        return fail(header.error);
    if (header.cmyk)
        return fail(QStringLiteral("CMYK JPEG files are not supported"));
    const QSize size = ScaledJpegSize({header.width, header.height}, denominator);
    // The product is taken in 64 bits because 65535 x 65535 overflows int. At 1/8 the same header
    // gives 8192 x 8192, about 67 million pixels, which passes.
    if (qint64(size.width()) * size.height() > kMaxDecodedPixels)
        return fail(QStringLiteral("Picture too large (%1 x %2)").arg(size.width()).arg(size.height()));
    // The image is allocated before the decoder starts, so running out of memory shows as a null
    // image and never as a half-written decode.
    QImage image(size, QImage::Format_RGB888);
    if (image.isNull())
        return fail(
            QStringLiteral("Not enough memory for a %1 x %2 picture").arg(size.width()).arg(size.height()));
    TurboJpeg tj(TurboJpeg::Kind::Decompress);
    if (!tj.IsValid())
        return fail(QStringLiteral("The JPEG decoder could not start"));
    // The decode writes into the image's own lines with bytesPerLine as the pitch, because QImage
    // pads each line to 4 bytes. A warning return still leaves decoded pixels, so the image is
    // kept.
    if (tjDecompress2(tj.Handle(), Bytes(data), static_cast<unsigned long>(data.size()), image.bits(),
                      size.width(), int(image.bytesPerLine()), size.height(), TJPF_RGB, 0) != 0 &&
        !tj.LastWasWarning())
        return fail(tj.LastError());
    return image;
}

QByteArray EncodeJpeg(const QImage& image, int quality, QString* error) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        if (error)
            *error = QStringLiteral("the picture is empty");
        return {};
    }
    QImage rgb;
    if (image.format() == QImage::Format_RGB888) {
        rgb = image;
    } else {
        // Any other format, including ones with alpha, is painted over white, so transparent
        // pixels come out white.
        rgb = QImage(image.size(), QImage::Format_RGB888);
        rgb.fill(Qt::white);
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
    }
    TurboJpeg tj(TurboJpeg::Kind::Compress);
    if (!tj.IsValid()) {
        if (error)
            *error = QStringLiteral("the JPEG encoder could not start");
        return {};
    }
    // With a null buffer and a size of 0, TurboJPEG allocates the output itself. That buffer must
    // go back through tjFree, on failure as well.
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    if (tjCompress2(tj.Handle(), rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(),
                    TJPF_RGB, &out, &outSize, TJSAMP_444, quality, 0) != 0) {
        if (error)
            *error = tj.LastError();
        tjFree(out);
        return {};
    }
    // The bytes are taken into a QByteArray so the TurboJPEG buffer can be freed at once.
    QByteArray jpeg(reinterpret_cast<const char*>(out), qsizetype(outSize));
    tjFree(out);
    return jpeg;
}
