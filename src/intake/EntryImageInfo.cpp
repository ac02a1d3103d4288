#include "intake/EntryImageInfo.h"

#include "pictures/JpegCodec.h"

#include <QFile>
#include <QImageReader>

#include <cstring>

namespace {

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

// Walks the file's markers from SOI to EOI, skipping each segment by its length and each scan's coded data
// up to the next marker: a file cut short (the usual damage of a failed transfer) never reaches EOI. This
// reads every byte once without decoding, so checking a whole folder costs next to nothing. Anything after
// EOI (some cameras append a preview) is not looked at.
bool JpegDataComplete(const QByteArray& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return false;
    qsizetype pos = 2;
    while (true) {
        // Stray bytes before a marker are tolerated, as decoders do.
        const void* ff = pos < size ? std::memchr(b + pos, 0xFF, size_t(size - pos)) : nullptr;
        if (!ff)
            return false;
        pos = static_cast<const unsigned char*>(ff) - b;
        while (pos < size && b[pos] == 0xFF)
            ++pos;
        if (pos >= size)
            return false;
        const unsigned char marker = b[pos++];
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (pos + 2 > size)
            return false;
        const qsizetype length = (qsizetype(b[pos]) << 8) | b[pos + 1];
        if (length < 2 || pos + length > size)
            return false;
        pos += length;
        if (marker != 0xDA)
            continue;
        // Coded data: 0xFF is followed by a stuffed 0x00 or a restart marker until the next real marker.
        while (true) {
            const void* next = pos < size ? std::memchr(b + pos, 0xFF, size_t(size - pos)) : nullptr;
            if (!next)
                return false;
            pos = static_cast<const unsigned char*>(next) - b;
            if (pos + 1 >= size)
                return false;
            const unsigned char after = b[pos + 1];
            if (after == 0x00 || (after >= 0xD0 && after <= 0xD7))
                pos += 2;
            else if (after == 0xFF)
                ++pos;
            else
                break;
        }
    }
}

} // namespace

bool IsReadableJpeg(const QString& path, QString* error) {
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    const JpegHeader header = ReadJpegHeader(bytes);
    if (!header.ok) {
        if (error)
            *error = header.error;
        return false;
    }
    if (!JpegDataComplete(bytes)) {
        if (error)
            *error = QStringLiteral("Premature end of JPEG file");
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
    JpegHeader header = ReadJpegHeader(bytes);
    QString error = header.error;
    if (!header.ok && bytes.size() == 256 * 1024 && ReadFileBytes(path, bytes, &error)) {
        header = ReadJpegHeader(bytes);
        error = header.error;
    }
    if (header.ok) {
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
