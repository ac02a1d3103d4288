/*
 * Runs the per-picture steps of the website export: collecting a copy, watermarking, sizing to the
 * website's limits and adding a caption. Each step reads the whole file with ReadImageFile and
 * decodes it through DecodeWebPicture. JPEG data goes to the JPEG codec at a reduced DCT scale,
 * and other formats and CMYK JPEGs go to Qt's image readers. The result is encoded at quality 90
 * and replaced atomically through QSaveFile. WebPictureSize reads only headers, so the size checks
 * can decide whether a step runs before any full decode.
 */
#include "webexport/WebPicture.h"

#include "metadata/MetadataRemoval.h"
#include "pictures/JpegCodec.h"
#include "pictures/PictureFit.h"
#include "pictures/PreparePicture.h"
#include "pictures/SmoothResize.h"

#include <QBuffer>
#include <QImageReader>
#include <QSaveFile>

namespace {

// The one JPEG quality for every file these steps re-encode.
constexpr int kQuality = 90;

bool Fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

// Replaces the file whole: a failed write leaves the old content.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error) {
    // QSaveFile writes to a temporary file and only puts it in place on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, file.errorString());
    // A short write or a failed flush cancels the save, so commit cannot replace the old file. The
    // reason is read before cancelWriting.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return Fail(error, why);
    }
    if (!file.commit())
        return Fail(error, file.errorString());
    return true;
}

bool SaveJpeg(const QString& path, const QImage& image, QString* error) {
    QString why;
    const QByteArray jpeg = EncodeJpeg(image, kQuality, &why);
    if (jpeg.isEmpty())
        return Fail(error, why);
    return WriteWhole(path, jpeg, error);
}

QImage OtherFormat(const QByteArray& data, QString* error) {
    QBuffer buffer;
    buffer.setData(data);
    // The buffer is opened read-only over the bytes, so QImageReader can detect the format from
    // them.
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull()) {
        Fail(error, data.isEmpty() ? QStringLiteral("Empty file") : reader.errorString());
        return {};
    }
    // Converted to RGB888, the format the header promises for every decoded picture.
    return image.convertToFormat(QImage::Format_RGB888);
}

bool IsJpegData(const QByteArray& data) {
    // FF D8 is the JPEG start-of-image marker.
    return data.size() >= 2 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8;
}

} // namespace

bool NeedsPreShrink(QSize picture, QSize entryMax) {
    // The margin is a tenth of the limit, rounded down. With a width limit of 1000, a width of
    // 1100 passes and 1101 is shrunk.
    return picture.width() > entryMax.width() + entryMax.width() / 10 ||
           picture.height() > entryMax.height() + entryMax.height() / 10;
}

bool NeedsWebResize(QSize picture, QSize limits, bool reduceOnly) {
    if (reduceOnly)
        return limits.width() < picture.width() || limits.height() < picture.height();
    // Without reduceOnly, a smaller picture is also scaled up to fit the limits.
    return limits.width() != picture.width() || limits.height() != picture.height();
}

QSize WebFittedSize(QSize picture, QSize box) {
    const QSize fitted = FittedSize(picture, box);
    // Keeps a very thin picture from getting a zero side.
    return {qMax(1, fitted.width()), qMax(1, fitted.height())};
}

QSize WebPictureSize(const QByteArray& data, QString* error) {
    const JpegHeader header = ReadJpegHeader(data);
    if (header.ok)
        return {header.width, header.height};
    // Data that starts like a JPEG but whose header fails reports the JPEG reader's error and is
    // not retried with Qt's readers.
    if (IsJpegData(data)) {
        Fail(error, header.error);
        return {};
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // QImageReader::size reads the header without decoding the image, where the format allows it.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        Fail(error, data.isEmpty() ? QStringLiteral("Empty file") : reader.errorString());
        return {};
    }
    return size;
}

QImage DecodeWebPicture(const QByteArray& data, QSize size, QString* error) {
    const JpegHeader header = ReadJpegHeader(data);
    QImage image;
    // CMYK JPEGs fall through to Qt's readers, which yield RGB888 after the conversion.
    if (header.ok && !header.cmyk) {
        const QSize own(header.width, header.height);
        // The decoder downscales by the denominator during decoding. With no target size, or a
        // target equal to the picture's own size, it decodes at full scale.
        const int denominator = size.isEmpty() || size == own ? 1 : CoveringJpegScale(own, size);
        image = DecodeJpeg(data, denominator, error);
    } else if (IsJpegData(data) && !header.ok) {
        Fail(error, header.error);
    } else {
        image = OtherFormat(data, error);
    }
    // A null image, no target size or an exact decode needs no resize.
    if (image.isNull() || size.isEmpty() || image.size() == size)
        return image;
    QImage resized = SmoothResized(image, size);
    // The only failure SmoothResized is taken to have here is running out of memory.
    if (resized.isNull())
        Fail(error, QStringLiteral("Not enough memory for the picture"));
    return resized;
}

CollectResult CollectWebPicture(const QString& source, const QString& copy, QSize entryMax,
                                bool removeMetadata) {
    CollectResult r;
    QByteArray data;
    if (!ReadImageFile(source, data, &r.error)) {
        r.failure = CollectResult::Failure::Copy;
        return r;
    }
    // A file that is no picture is copied as it is; later passes report what they cannot do with it.
    const QSize size = WebPictureSize(data, nullptr);
    if (size.isValid() && NeedsPreShrink(size, entryMax)) {
        const QImage shrunk = DecodeWebPicture(data, WebFittedSize(size, entryMax), &r.error);
        // Written by our encoder, the shrunk copy carries no metadata at all.
        if (shrunk.isNull() || !SaveJpeg(copy, shrunk, &r.error))
            r.failure = CollectResult::Failure::Resize;
        // A failed shrink leaves no usable copy (HasCopy is false), and the metadata step is
        // skipped.
        return r;
    }
    // The unchanged bytes are written first. If metadata removal then fails, the copy still exists
    // and HasCopy stays true.
    if (!WriteWhole(copy, data, &r.error)) {
        r.failure = CollectResult::Failure::Copy;
        return r;
    }
    if (removeMetadata) {
        const std::optional<QByteArray> clean = WithoutAnyMetadata(data, &r.error);
        if (!clean || !WriteWhole(copy, *clean, &r.error))
            r.failure = CollectResult::Failure::Metadata;
    }
    return r;
}

bool WatermarkWebPicture(const QString& path, const QImage& mark, const WatermarkOptions& options,
                         QString* error) {
    // Returns before reading the file when the mark would show nothing.
    if (!WatermarkShows(mark, options))
        return true;
    QByteArray data;
    if (!ReadImageFile(path, data, error))
        return false;
    // An empty QSize decodes at the picture's own size.
    QImage picture = DecodeWebPicture(data, QSize(), error);
    if (picture.isNull())
        return false;
    ApplyWatermark(picture, mark, options);
    return SaveJpeg(path, picture, error);
}

bool SizeWebPicture(const QString& path, QSize limits, bool reduceOnly, QString* error) {
    QByteArray data;
    if (!ReadImageFile(path, data, error))
        return false;
    const QSize size = WebPictureSize(data, error);
    // WebPictureSize has already set `error`.
    if (size.isEmpty())
        return false;
    if (!NeedsWebResize(size, limits, reduceOnly))
        return true;
    const QImage resized = DecodeWebPicture(data, WebFittedSize(size, limits), error);
    return !resized.isNull() && SaveJpeg(path, resized, error);
}

bool CaptionWebPicture(const QString& path, const CaptionOptions& options, const QString& title,
                       const QString& photographer, QString* error) {
    QByteArray data;
    if (!ReadImageFile(path, data, error))
        return false;
    const QImage picture = DecodeWebPicture(data, QSize(), error);
    if (picture.isNull())
        return false;
    // Only the image of AddCaptionBand's result is saved.
    return SaveJpeg(path, AddCaptionBand(picture, options, title, photographer).image, error);
}
