/*
 * Builds JPEG files with known EXIF content for metadata tests. WritePlainJpeg draws a picture
 * through Qt. EditExif then opens it with Exiv2, hands its EXIF data to a caller's function and
 * writes the result back, which is how WriteCameraPhoto adds camera, exposure and GPS tags. For
 * hand-made blocks, WithExifBlock splices raw TIFF bytes into a plain JPEG, and Le, PutLe and
 * EntryAt read and patch that block's little-endian fields.
 */
#pragma once

#include "support/QtPrinters.h"

#include <exiv2/exiv2.hpp>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>

#include <functional>

// Pictures with EXIF blocks for the properties tests: a camera's photograph with GPS data written through
// Exiv2, and hostile blocks patched from it.
namespace exif_test {

// The yellow rectangle over the blue fill keeps the picture from being one flat colour. The ASSERT
// only ends this helper, so callers go on after a failed save.
inline void WritePlainJpeg(const QString& path, int width = 120, int height = 80) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    QPainter p(&image);
    p.fillRect(width / 4, height / 4, width / 2, height / 2, QColor(240, 200, 40));
    p.end();
    ASSERT_TRUE(image.save(path, "JPG", 90)) << path.toStdString();
}

// Reading the metadata before the edit keeps existing tags, and writeMetadata rewrites the file in
// place. The caller's function may add, change or remove any EXIF entry.
inline void EditExif(const QString& path, const std::function<void(Exiv2::ExifData&)>& edit) {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    edit(image->exifData());
    image->writeMetadata();
}

// Parses a space-separated list of rationals into one value. This is needed for tags with several
// parts, such as degrees, minutes and seconds, which a single URational assignment cannot hold.
inline void SetRationals(Exiv2::ExifData& exif, const char* key, const char* text) {
    Exiv2::Value::AutoPtr v = Exiv2::Value::create(Exiv2::unsignedRational);
    v->read(text);
    exif[key].setValue(v.get());
}

// What a camera with a GPS receiver writes.
inline void WriteCameraPhoto(const QString& path) {
    WritePlainJpeg(path);
    EditExif(path, [](Exiv2::ExifData& exif) {
        exif["Exif.Image.Make"] = std::string("NIKON CORPORATION");
        exif["Exif.Image.Model"] = std::string("NIKON D7500");
        exif["Exif.Image.Orientation"] = uint16_t(1);
        exif["Exif.Image.XResolution"] = Exiv2::URational(300, 1);
        exif["Exif.Image.YResolution"] = Exiv2::URational(300, 1);
        exif["Exif.Image.ResolutionUnit"] = uint16_t(2);
        exif["Exif.Image.Software"] = std::string("Ver.1.10");
        exif["Exif.Photo.DateTimeOriginal"] = std::string("2023:05:14 06:42:09");
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
        exif["Exif.Photo.FNumber"] = Exiv2::URational(56, 10);
        exif["Exif.Photo.ExposureProgram"] = uint16_t(3);
        exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(400);
        exif["Exif.Photo.ExposureBiasValue"] = Exiv2::Rational(-1, 3);
        exif["Exif.Photo.MeteringMode"] = uint16_t(5);
        exif["Exif.Photo.Flash"] = uint16_t(16);
        exif["Exif.Photo.FocalLength"] = Exiv2::URational(3000, 10);
        exif["Exif.Photo.ColorSpace"] = uint16_t(1);
        exif["Exif.Photo.WhiteBalance"] = uint16_t(0);
        exif["Exif.Photo.FocalLengthIn35mmFilm"] = uint16_t(450);
        Exiv2::Value::AutoPtr version = Exiv2::Value::create(Exiv2::undefined);
        version->read("48 50 51 48"); // "0230"
        exif["Exif.Photo.ExifVersion"].setValue(version.get());
        Exiv2::Value::AutoPtr gpsVersion = Exiv2::Value::create(Exiv2::unsignedByte);
        gpsVersion->read("2 3 0 0");
        exif["Exif.GPSInfo.GPSVersionID"].setValue(gpsVersion.get());
        exif["Exif.GPSInfo.GPSLatitudeRef"] = std::string("S");
        // Degrees, minutes and seconds as rationals: 3512/100 gives 35.12 seconds.
        SetRationals(exif, "Exif.GPSInfo.GPSLatitude", "24/1 59/1 3512/100");
        exif["Exif.GPSInfo.GPSLongitudeRef"] = std::string("E");
        SetRationals(exif, "Exif.GPSInfo.GPSLongitude", "31/1 35/1 0/1");
        Exiv2::Value::AutoPtr altitudeRef = Exiv2::Value::create(Exiv2::unsignedByte);
        altitudeRef->read("0");
        exif["Exif.GPSInfo.GPSAltitudeRef"].setValue(altitudeRef.get());
        exif["Exif.GPSInfo.GPSAltitude"] = Exiv2::URational(3125, 10);
        SetRationals(exif, "Exif.GPSInfo.GPSTimeStamp", "4/1 42/1 9/1");
        exif["Exif.GPSInfo.GPSDateStamp"] = std::string("2023:05:14");
        exif["Exif.GPSInfo.GPSMapDatum"] = std::string("WGS-84");
    });
}

// Gives an empty array when the file can't be opened, so a missing file reads the same as an empty
// one.
inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate replaces any older, longer content entirely.
inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A JPEG of `plain` (a picture without EXIF) carrying `tiff` as its EXIF block.
inline QByteArray WithExifBlock(const QByteArray& plain, const QByteArray& tiff) {
    // The six-byte "Exif" header with two NUL bytes comes before the TIFF data in an EXIF segment.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length counts its own two bytes plus the payload, so a 100-byte payload stores
    // 102.
    const int length = int(payload.size()) + 2;
    // The new segment goes right after the first two bytes, the JPEG start-of-image marker, and
    // the rest of the plain file follows unchanged.
    QByteArray out = plain.left(2);
    out += char(0xFF);
    out += char(0xE1);
    out += char((length >> 8) & 0xFF);
    out += char(length & 0xFF);
    out += payload;
    out += plain.mid(2);
    return out;
}

// Little-endian reading and patching of a TIFF block as the test builds its hostile variants.
inline quint32 Le(const QByteArray& b, int at, int bytes) {
    // Builds the value from the highest byte down: bytes 0x34 0x12 at `at` give 0x1234. Nothing
    // checks that `at + bytes` lies inside `b`.
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}
// Writes the lowest byte first, the reverse of Le, so PutLe then Le with the same width gives the
// value back.
inline void PutLe(QByteArray& b, int at, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((value >> (8 * i)) & 0xFF);
}
// The position of `tag`'s entry in the directory at `ifd`; -1 when it has none.
inline int EntryAt(const QByteArray& b, int ifd, quint16 tag) {
    // A TIFF directory starts with a two-byte entry count, followed by 12-byte entries whose first
    // two bytes are the tag. The entry for index 2 starts at ifd + 2 + 24.
    const int count = int(Le(b, ifd, 2));
    for (int i = 0; i < count; ++i) {
        const int at = ifd + 2 + i * 12;
        if (Le(b, at, 2) == tag)
            return at;
    }
    return -1;
}

} // namespace exif_test
