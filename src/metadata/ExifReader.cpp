/*
 * Builds ExifContents in two passes. The structure walk supplies each directory's load errors,
 * then Exiv2 decodes the tag values, which are sorted into the main, EXIF and GPS directories by
 * group name. Each value is converted to capped numbers or bytes. ReadExifContents first extracts
 * the block from the JPEG and raises on a read error.
 */
#include "metadata/ExifReader.h"

#include "metadata/ExifStructure.h"
#include "metadata/ExivFile.h"

#include <stdexcept>

namespace {
// No tag shown needs more; a hostile count must not make us copy megabytes.
constexpr long kMaxComponents = 64;
constexpr long kMaxTextBytes = 4096;

ExifValue ValueOf(const Exiv2::Value& v) {
    ExifValue out;
    // Every branch keeps at most this many components, so a 200-value tag keeps its first 64.
    const long count = std::min(v.count(), kMaxComponents);
    switch (v.typeId()) {
    case Exiv2::unsignedRational:
        if (const auto* u = dynamic_cast<const Exiv2::URationalValue*>(&v)) {
            // Numerator and denominator are stored apart, so a value such as 1/250 stays exact.
            out.rational = true;
            for (long i = 0; i < count && i < long(u->value_.size()); ++i) {
                out.nums << qint64(u->value_[i].first);
                out.dens << qint64(u->value_[i].second);
            }
        }
        break;
    case Exiv2::signedRational:
        if (const auto* s = dynamic_cast<const Exiv2::RationalValue*>(&v)) {
            out.rational = true;
            for (long i = 0; i < count && i < long(s->value_.size()); ++i) {
                out.nums << qint64(s->value_[i].first);
                out.dens << qint64(s->value_[i].second);
            }
        }
        break;
    case Exiv2::asciiString:
    case Exiv2::undefined:
    case Exiv2::comment: {
        const long size = std::min(v.size(), kMaxTextBytes);
        QByteArray bytes(int(v.size()), '\0');
        if (v.size() > 0)
            v.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::littleEndian);
        // Text keeps at most 4096 bytes, and its components are also recorded as numbers below.
        out.text = bytes.left(int(size));
        for (long i = 0; i < count; ++i) {
            out.nums << qint64(v.toLong(i));
            out.dens << 1;
        }
        break;
    }
    default:
        for (long i = 0; i < count; ++i) {
            out.nums << qint64(v.toLong(i));
            out.dens << 1;
        }
        break;
    }
    return out;
}
} // namespace

ExifContents ReadExifContents(const QString& path) {
    const JpegExifBlock block = ReadJpegExifBlock(path);
    if (!block.error.isEmpty())
        throw std::runtime_error(block.error.toStdString());
    // A file that is not a JPEG, or has no Exif APP1 segment, gives a default ExifContents with
    // present false.
    return block.found ? DecodeExifBlock(block.tiff) : ExifContents();
}

ExifContents DecodeExifBlock(const QByteArray& tiff) {
    ExifContents contents;
    // present is set even for an empty or damaged block, so its load errors can still be shown.
    contents.present = true;
    const ExifStructureCheck check = CheckExifStructure(tiff);
    contents.main.loadErrors = check.mainErrors;
    contents.exif.loadErrors = check.exifErrors;
    contents.gps.loadErrors = check.gpsErrors;

    MuteExiv2();
    Exiv2::ExifData data;
    try {
        if (!tiff.isEmpty())
            Exiv2::ExifParser::decode(data, reinterpret_cast<const Exiv2::byte*>(tiff.constData()),
                                      uint32_t(tiff.size()));
    } catch (const std::exception&) {
        // The reader gives up on a block whose main directory cannot be found; the walk has named that
        // damage, and the list shows it. A failure the walk cannot explain is the caller's to report.
        if (check.mainErrors == 0)
            throw;
        // A block whose main-directory damage the walk has named yields no tags, only load errors.
        data.clear();
    }
    for (const Exiv2::Exifdatum& d : data) {
        const std::string group = d.groupName();
        // Tags of any other group get no directory and are dropped uncounted.
        ExifDirectory* dir = group == "Image"     ? &contents.main
                             : group == "Photo"   ? &contents.exif
                             : group == "GPSInfo" ? &contents.gps
                                                  : nullptr;
        const Exiv2::Value::AutoPtr value = d.getValue();
        if (!dir || !value.get())
            continue;
        // A tag number seen twice in one group replaces the stored value but is counted twice.
        ++dir->tagCount;
        dir->tags.insert(d.tag(), ValueOf(*value));
    }
    return contents;
}
