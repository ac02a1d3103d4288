/*
 * Keeps prepared viewer pictures on disk so they need not be prepared again. Each copy is named
 * from the source path's PictureCacheKey plus the display area and the two resize flags. It holds
 * a 32-byte header and raw 24-bit RGB rows checked by a checksum. Find reads and checks a copy and
 * touches its time. Store writes one through QSaveFile, and Prune drops stray files and the least
 * recently used copies over a byte budget. A small text file records the last display area.
 * CachedPictureSource and CacheDisplayPicture put the cache in front of PrepareViewerPicture.
 */
#include "viewer/DisplayCache.h"

#include "pictures/PreparePicture.h"
#include "viewer/PictureCacheKey.h"
#include "viewer/ViewerPictureSource.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utime.h>

#include <algorithm>
#include <cstring>

namespace {
// A copy: this header, then the rows of 24-bit RGB pixels without padding.
const char kMagic[8] = {'A', 'R', 'V', 'D', 'S', 'P', '0', '1'};
// Read and written as raw bytes, so the fields are in the machine's own layout. The static_assert
// keeps the size at 32.
struct Header {
    char magic[8];
    quint32 width;
    quint32 height;
    quint64 checksum; // of the pixel bytes: a copy damaged on disk is told from a sound one
    quint64 reserved;
};
static_assert(sizeof(Header) == 32);

// No copy is larger than an 8K display's picture.
constexpr quint32 kMaxSide = 8192;

const QString kAreaFile = QStringLiteral("display area");

// Word by word, fast enough (well under a millisecond a copy) to run on every read.
class Checksum {
public:
    // Bytes fill a 64-bit word from its low end; bytes 01 then 02 make 0x0201. Each full word is
    // mixed into the sum.
    void Add(const uchar* p, qsizetype n) {
        for (; n > 0; ++p, --n) {
            word_ |= quint64(*p) << (8 * filled_);
            if (++filled_ == 8)
                Flush();
        }
    }
    // The bulk of a row: eight bytes at a time once aligned to the word in hand.
    void AddRow(const uchar* p, qsizetype n) {
        // Bytes left pending are completed first, so every memcpy word starts on an eight-byte
        // boundary of the byte stream.
        while (filled_ != 0 && n > 0) {
            Add(p++, 1);
            --n;
        }
        for (; n >= 8; p += 8, n -= 8) {
            std::memcpy(&word_, p, 8);
            Flush();
        }
        Add(p, n);
    }
    quint64 Result() {
        // A partial last word is mixed in with its unused high bytes zero.
        if (filled_ != 0)
            Flush();
        return sum_;
    }

private:
    void Flush() {
        sum_ = (sum_ ^ word_) * 0x100000001B3ULL + (sum_ >> 29);
        word_ = 0;
        filled_ = 0;
    }
    quint64 sum_ = 0xCBF29CE484222325ULL;
    quint64 word_ = 0;
    int filled_ = 0;
};

quint64 PixelChecksum(const QImage& image) {
    Checksum sum;
    // Only width*3 bytes per row count, so row padding never enters the sum; a width of 1001 gives
    // 3003 bytes, that is 375 words and 3 bytes.
    const qsizetype rowBytes = qsizetype(image.width()) * 3;
    for (int y = 0; y < image.height(); ++y)
        sum.AddRow(image.constScanLine(y), rowBytes);
    return sum.Result();
}
} // namespace

DisplayCache::DisplayCache(QString folder) : folder_(std::move(folder)) {
    // A trailing slash lets file names be appended directly.
    if (!folder_.isEmpty() && !folder_.endsWith(QLatin1Char('/')))
        folder_ += QLatin1Char('/');
}

QString DisplayCacheFolder(const QString& workFolder) {
    return QDir(workFolder).filePath(QStringLiteral("Display Cache")) + QLatin1Char('/');
}

QString DisplayCache::FileFor(const QString& path, const PictureGeometry& geometry) const {
    const QString key = PictureCacheKey(path);
    // An empty key or area yields no file name, so Find and Store do nothing.
    if (key.isEmpty() || geometry.area.isEmpty())
        return QString();
    // Example: area 1920x1080 with resizeLarge on and resizeSmall off gives
    // "<key>-1920x1080-10.rgb".
    return folder_ + key +
           QStringLiteral("-%1x%2-%3%4.rgb")
               .arg(geometry.area.width())
               .arg(geometry.area.height())
               .arg(int(geometry.resizeLarge))
               .arg(int(geometry.resizeSmall));
}

QImage DisplayCache::Find(const QString& path, const PictureGeometry& geometry) const {
    if (!Enabled())
        return QImage();
    const QString file = FileFor(path, geometry);
    if (file.isEmpty())
        return QImage();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QImage();
    Header h{};
    // A short header, a wrong magic, or a side that is 0 or over 8192 counts as a miss.
    if (f.read(reinterpret_cast<char*>(&h), sizeof h) != qint64(sizeof h) ||
        std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.width == 0 || h.height == 0 ||
        h.width > kMaxSide || h.height > kMaxSide)
        return QImage();
    const qsizetype rowBytes = qsizetype(h.width) * 3;
    // The size must match exactly: 1920x1080 needs 32 + 5760*1080 = 6220832 bytes.
    if (f.size() != qint64(sizeof h) + rowBytes * h.height)
        return QImage();
    QImage image(int(h.width), int(h.height), QImage::Format_RGB888);
    if (image.isNull())
        return QImage();
    // RGB888 rows are padded to four bytes, so one read fills the image only when there is no
    // padding; width 1001 has 3004-byte lines and is read row by row.
    if (image.bytesPerLine() == rowBytes) {
        if (f.read(reinterpret_cast<char*>(image.bits()), rowBytes * h.height) != rowBytes * h.height)
            return QImage();
    } else {
        for (int y = 0; y < image.height(); ++y) {
            if (f.read(reinterpret_cast<char*>(image.scanLine(y)), rowBytes) != rowBytes)
                return QImage();
        }
    }
    // A checksum mismatch is treated like a missing copy.
    if (PixelChecksum(image) != h.checksum)
        return QImage();
    ::utime(QFile::encodeName(file).constData(), nullptr); // recently used: kept by Prune
    return image;
}

void DisplayCache::Store(const QString& path, const PictureGeometry& geometry, const QImage& picture) const {
    // Pictures with a side over 8192 are never stored, which matches Find's limit.
    if (!Enabled() || picture.isNull() || picture.width() > int(kMaxSide) || picture.height() > int(kMaxSide))
        return;
    const QImage rgb =
        picture.format() == QImage::Format_RGB888 ? picture : picture.convertToFormat(QImage::Format_RGB888);
    const QString file = FileFor(path, geometry);
    if (rgb.isNull() || file.isEmpty() || !QDir().mkpath(folder_))
        return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = quint32(rgb.width());
    h.height = quint32(rgb.height());
    h.checksum = PixelChecksum(rgb);
    const qsizetype rowBytes = qsizetype(rgb.width()) * 3;
    QSaveFile out(file);
    // Returning before commit() leaves any earlier copy in place.
    if (!out.open(QIODevice::WriteOnly) || out.write(reinterpret_cast<const char*>(&h), sizeof h) != sizeof h)
        return;
    if (rgb.bytesPerLine() == rowBytes) {
        if (out.write(reinterpret_cast<const char*>(rgb.constBits()), rowBytes * rgb.height()) !=
            rowBytes * rgb.height())
            return; // QSaveFile leaves nothing behind
    } else {
        for (int y = 0; y < rgb.height(); ++y) {
            if (out.write(reinterpret_cast<const char*>(rgb.constScanLine(y)), rowBytes) != rowBytes)
                return;
        }
    }
    // The commit replaces the file in one step, so Find never sees a half-written copy.
    out.commit();
}

void DisplayCache::Prune(qint64 keepBytes) const {
    if (!Enabled())
        return;
    // Half-written copies of a run that was killed.
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    // Only files last changed over an hour ago go; .rgb copies and the display area file are never
    // removed here.
    for (const QFileInfo& f : QDir(folder_).entryInfoList(QDir::Files))
        if (f.suffix() != QLatin1String("rgb") && f.fileName() != kAreaFile && f.lastModified() < anHourAgo)
            QFile::remove(f.absoluteFilePath());
    QFileInfoList files = QDir(folder_).entryInfoList({QStringLiteral("*.rgb")}, QDir::Files);
    // Newest first, sizes add up, and once the total passes keepBytes that copy and every older
    // one go. Example: with keep 100 MB and copies of 60, 30 and 20 MB, the totals are 60, 90,
    // 110, so the 20 MB copy is removed.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    qint64 kept = 0;
    for (const QFileInfo& f : files) {
        kept += f.size();
        if (kept > keepBytes)
            QFile::remove(f.absoluteFilePath());
    }
}

QSize DisplayCache::LastDisplayArea() const {
    if (!Enabled())
        return {};
    QFile f(folder_ + kAreaFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The file holds "WxH", e.g. "1920x1080"; at most 64 bytes are read.
    const QList<QByteArray> parts = f.read(64).trimmed().split('x');
    if (parts.size() != 2)
        return {};
    bool okW = false, okH = false;
    const int w = parts[0].toInt(&okW);
    const int h = parts[1].toInt(&okH);
    if (!okW || !okH || w <= 0 || h <= 0 || w > int(kMaxSide) || h > int(kMaxSide))
        return {};
    return QSize(w, h);
}

bool DisplayCache::RememberDisplayArea(QSize area) const {
    // Returns false when disabled, empty or unchanged. Otherwise it returns true, even when the
    // folder cannot be made or the write fails.
    if (!Enabled() || area.isEmpty() || area == LastDisplayArea())
        return false;
    if (!QDir().mkpath(folder_))
        return true;
    QSaveFile out(folder_ + kAreaFile);
    if (out.open(QIODevice::WriteOnly) &&
        out.write(QByteArray::number(area.width()) + 'x' + QByteArray::number(area.height()) + '\n') > 0)
        out.commit();
    return true;
}

// On a miss the picture is prepared but not stored.
QImage CachedViewerPicture(const QString& path, const PictureGeometry& geometry, const DisplayCache& cache) {
    QImage cached = cache.Find(path, geometry);
    if (!cached.isNull())
        return cached;
    return PrepareViewerPicture(path, geometry);
}

PictureSource CachedPictureSource(const DisplayCache& cache) {
    // The cache is captured by copy, so the source does not depend on the caller's object.
    return [cache](const QString& path, const PictureGeometry& geometry) {
        return CachedViewerPicture(path, geometry, cache);
    };
}

// True means a copy was found, or a picture was prepared and handed to Store. False means the
// cache is off or the picture could not be prepared.
bool CacheDisplayPicture(const QString& path, const PictureGeometry& geometry, const DisplayCache& cache) {
    if (!cache.Enabled())
        return false;
    if (!cache.Find(path, geometry).isNull())
        return true;
    const QImage picture = PrepareViewerPicture(path, geometry);
    if (picture.isNull())
        return false;
    cache.Store(path, geometry, picture);
    return true;
}
