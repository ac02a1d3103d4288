/*
 * Locates a JPEG's Exif APP1 segment by stepping through segment headers, then checks its TIFF
 * structure. The walker reads the header, then the main directory, then the EXIF and GPS
 * sub-directories it points to. One visited list spans all these walks, so a sub-directory
 * pointing back to the main one is flagged rather than read again. ReadHeader must run first,
 * because it sets the byte order that U16 and U32 use.
 */
#include "metadata/ExifStructure.h"

#include "metadata/ExifContents.h"

#include <QFile>

#include <optional>

namespace {
constexpr quint16 kExifIfdPointer = 34665;
constexpr quint16 kGpsIfdPointer = 34853;

// Bytes per component of the TIFF types 1 to 13 (13: a sub-directory offset).
int TypeSize(quint16 type) {
    switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
        return 1;
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
    case 11:
    case 13:
        return 4;
    case 5:
    case 10:
    case 12:
        return 8;
    default:
        return 0;
    }
}

class Walker {
public:
    explicit Walker(const QByteArray& tiff) : d_(tiff) {}

    // Requires "II" or "MM", then 42, and takes the first directory offset from bytes 4 to 7. A
    // block shorter than 8 bytes fails.
    bool ReadHeader(quint32& firstIfd) {
        if (d_.size() < 8)
            return false;
        if (d_.startsWith("II"))
            little_ = true;
        else if (d_.startsWith("MM"))
            little_ = false;
        else
            return false;
        if (U16(2) != 42)
            return false;
        firstIfd = U32(4);
        return true;
    }

    struct Directory {
        int errors = 0;
        std::optional<quint32> exif;
        std::optional<quint32> gps;
    };

    Directory Walk(quint32 offset) {
        Directory dir;
        const qint64 size = d_.size();
        // A directory met before is a loop: it is not read again.
        if (offset < 8 || qint64(offset) + 2 > size || visited_.contains(offset)) {
            dir.errors |= ExifBadIfdOffset;
            return dir;
        }
        visited_.append(offset);
        const int count = U16(offset);
        qint64 at = qint64(offset) + 2;
        // Readers refuse directories this long, and no camera writes them: nothing of it is read.
        if (count > 256) {
            dir.errors |= ExifBadTagCount;
            return dir;
        }
        // A count past the end: the entries that fit are read.
        if (at + qint64(count) * 12 > size)
            dir.errors |= ExifBadTagCount;
        // Each entry is 12 bytes: the tag, the type, the component count, then the value itself or
        // the offset of its data.
        for (int i = 0; i < count && at + 12 <= size; ++i, at += 12) {
            const quint16 tag = U16(at);
            const quint16 type = U16(at + 2);
            const quint32 components = U32(at + 4);
            const quint32 value = U32(at + 8);
            const int unit = TypeSize(type);
            const qint64 bytes = qint64(components) * unit;
            // Data longer than 4 bytes lives at the offset in `value`, so it must fit in the
            // block. For example, 3 rationals are 24 bytes and need value+24 <= size. Data of 4
            // bytes or less sits inside the entry and is not checked.
            if (unit == 0 || (bytes > 4 && qint64(value) + bytes > size)) {
                dir.errors |= ExifBadTagHeaders;
                continue;
            }
            // Only a single-component pointer of type 4 or 13 is followed, and a repeated pointer
            // tag keeps the last offset.
            if ((tag == kExifIfdPointer || tag == kGpsIfdPointer) && components == 1 &&
                (type == 4 || type == 13)) {
                if (tag == kExifIfdPointer)
                    dir.exif = value;
                else
                    dir.gps = value;
            }
        }
        return dir;
    }

private:
    quint16 U16(qint64 at) const {
        const auto b = [&](qint64 i) { return quint16(quint8(d_.at(at + i))); };
        return little_ ? quint16(b(0) | (b(1) << 8)) : quint16((b(0) << 8) | b(1));
    }
    quint32 U32(qint64 at) const {
        const auto b = [&](qint64 i) { return quint32(quint8(d_.at(at + i))); };
        return little_ ? (b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24))
                       : ((b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3));
    }

    const QByteArray& d_;
    bool little_ = true;
    QList<quint32> visited_;
};
} // namespace

JpegExifBlock ReadJpegExifBlock(const QString& path) {
    JpegExifBlock block;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        block.error = file.errorString();
        return block;
    }
    // Without 0xFF 0xD8 at the start, jpeg stays false and no error is set.
    const QByteArray start = file.read(2);
    if (start.size() < 2 || quint8(start[0]) != 0xFF || quint8(start[1]) != 0xD8)
        return block;
    block.jpeg = true;
    // Each step moves forward by at least two bytes, so the walk ends at the end of the file at the latest.
    for (;;) {
        const QByteArray marker = file.read(2);
        if (marker.size() < 2 || quint8(marker[0]) != 0xFF)
            return block;
        const quint8 m = quint8(marker[1]);
        if (m == 0xFF) {
            // Fill byte: the marker follows.
            file.seek(file.pos() - 1);
            continue;
        }
        if (m == 0xDA || m == 0xD9)
            return block; // picture data or the end: no metadata after this
        // These standalone markers have no length field.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7))
            continue;
        const QByteArray length = file.read(2);
        if (length.size() < 2)
            return block;
        // The big-endian length counts its own two bytes, so the payload is len - 2.
        const int len = (quint8(length[0]) << 8) | quint8(length[1]);
        if (len < 2)
            return block;
        // Only the first Exif APP1 segment is kept. Once one is found, later APP1 segments are
        // skipped by the seek below, while an earlier non-Exif APP1 is read and passed over.
        if (m == 0xE1 && !block.found) {
            const QByteArray data = file.read(len - 2);
            if (data.startsWith(QByteArray("Exif\0\0", 6))) {
                block.found = true;
                block.tiff = data.mid(6);
            }
            continue;
        }
        if (!file.seek(file.pos() + len - 2))
            return block;
    }
}

ExifStructureCheck CheckExifStructure(const QByteArray& tiff) {
    ExifStructureCheck check;
    Walker w(tiff);
    quint32 first = 0;
    // A bad header leaves nothing to walk, so it is reported as a bad main offset, and the
    // sub-directories show no errors.
    if (!w.ReadHeader(first)) {
        check.mainErrors = ExifBadIfdOffset;
        return check;
    }
    const Walker::Directory main = w.Walk(first);
    check.mainErrors = main.errors;
    if (main.exif)
        check.exifErrors = w.Walk(*main.exif).errors;
    if (main.gps)
        check.gpsErrors = w.Walk(*main.gps).errors;
    return check;
}
