#include "intake/EntryImageInfo.h"

#include <QFile>
#include <QImageReader>

#include <turbojpeg.h>

#include <memory>
#include <vector>

namespace {

struct TjDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

// JPEG files are read whole; a file far beyond any entry's size is refused rather than read into memory.
constexpr qint64 kMaxJpegBytes = 512LL * 1024 * 1024;

bool ReadFileBytes(const QString& path, QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > kMaxJpegBytes) {
        if (error)
            *error = QStringLiteral("File too large");
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

struct JpegHeader {
    int width = 0;
    int height = 0;
};

bool ReadHeader(tjhandle tj, const QByteArray& bytes, JpegHeader& header, QString* error) {
    int subsamp = 0;
    int colorspace = 0;
    if (bytes.isEmpty() || tjDecompressHeader3(tj, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                               static_cast<unsigned long>(bytes.size()), &header.width,
                                               &header.height, &subsamp, &colorspace) != 0) {
        if (error)
            *error =
                bytes.isEmpty() ? QStringLiteral("Empty file") : QString::fromLocal8Bit(tjGetErrorStr2(tj));
        return false;
    }
    return true;
}

} // namespace

bool IsReadableJpeg(const QString& path, QString* error) {
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    TjHandle tj(tjInitDecompress());
    if (!tj) {
        if (error)
            *error = QString::fromLocal8Bit(tjGetErrorStr2(nullptr));
        return false;
    }
    JpegHeader header;
    if (!ReadHeader(tj.get(), bytes, header, error))
        return false;
    if (header.width <= 0 || header.height <= 0) {
        if (error)
            *error = QStringLiteral("Image without size");
        return false;
    }
    const tjscalingfactor eighth{1, 8};
    const int w = TJSCALED(header.width, eighth);
    const int h = TJSCALED(header.height, eighth);
    std::vector<unsigned char> pixels(size_t(w) * size_t(h) * 3);
    // Warnings (premature end of data, corrupt segments) count as failures: the picture would show damaged.
    if (tjDecompress2(tj.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                      static_cast<unsigned long>(bytes.size()), pixels.data(), w, 0, h, TJPF_RGB,
                      TJFLAG_FASTDCT) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(tjGetErrorStr2(tj.get()));
        return false;
    }
    return true;
}

ImageDimensions ReadEntryDimensions(const QString& path) {
    ImageDimensions result;
    // The header sits in front of the image data; the EXIF block before it is at most 64 KB per segment,
    // so the first part of the file nearly always holds it.
    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.error = file.errorString();
            return result;
        }
        bytes = file.read(256 * 1024);
    }
    TjHandle tj(tjInitDecompress());
    JpegHeader header;
    QString error;
    bool read = tj && ReadHeader(tj.get(), bytes, header, &error);
    if (!read && tj && bytes.size() == 256 * 1024 && ReadFileBytes(path, bytes, &error))
        read = ReadHeader(tj.get(), bytes, header, &error);
    if (read && header.width > 0 && header.height > 0) {
        result.width = header.width;
        result.height = header.height;
        result.ok = true;
        return result;
    }
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull() || image.width() == 0 || image.height() == 0) {
        result.error = error.isEmpty() ? reader.errorString() : error;
        return result;
    }
    result.width = image.width();
    result.height = image.height();
    result.ok = true;
    return result;
}

qint64 SizeInKilobytes(qint64 bytes) {
    qint64 whole = bytes / 1024;
    const qint64 rest = bytes % 1024;
    if (rest > 512 || (rest == 512 && whole % 2 != 0))
        ++whole;
    return whole;
}
