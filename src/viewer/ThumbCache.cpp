/*
 * Keeps eighth-size JPEG copies in one folder, each file named from PictureCacheKey of the
 * picture's path. FindEighth reads a copy and sets its file times to now, and Prune sorts copies
 * newest first by modification time, so copies read or written recently are the ones kept.
 * StoreEighth writes through QSaveFile, so a copy appears only when complete. With an empty folder
 * every call returns at once.
 */
#include "viewer/ThumbCache.h"

#include "pictures/JpegCodec.h"
#include "viewer/PictureCacheKey.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utime.h>

#include <algorithm>
#include <vector>

namespace {
// High enough that the copy, shrunk into its cell, looks as the picture decoded directly does.
constexpr int kCacheQuality = 92;
// A cached copy is an eighth of a camera picture: a few hundred kilobytes at most.
constexpr qint64 kMaxCachedBytes = 8LL * 1024 * 1024;
} // namespace

ThumbCache::ThumbCache(QString folder) : folder_(std::move(folder)) {
    // The trailing '/' lets FileFor append the file name directly.
    if (!folder_.isEmpty() && !folder_.endsWith(QLatin1Char('/')))
        folder_ += QLatin1Char('/');
}

QString ThumbCacheFolder(const QString& workFolder) {
    return QDir(workFolder).filePath(QStringLiteral("Thumbnail Cache")) + QLatin1Char('/');
}

QString ThumbCache::FileFor(const QString& path) const {
    const QString key = PictureCacheKey(path);
    // An empty key gives no file, so nothing is read or written.
    return key.isEmpty() ? QString() : folder_ + key + QStringLiteral(".jpg");
}

QImage ThumbCache::FindEighth(const QString& path) const {
    if (!Enabled())
        return QImage();
    const QString file = FileFor(path);
    if (file.isEmpty())
        return QImage();
    QFile f(file);
    // Oversized files are refused before anything is read into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxCachedBytes)
        return QImage();
    const QImage image = DecodeJpeg(f.readAll(), 1);
    if (!image.isNull())
        ::utime(QFile::encodeName(file).constData(), nullptr); // recently used: kept by Prune
    return image;
}

void ThumbCache::StoreEighth(const QString& path, const QImage& eighth) const {
    if (!Enabled() || eighth.isNull())
        return;
    const QString file = FileFor(path);
    // The folder is made on the first store.
    if (file.isEmpty() || !QDir().mkpath(folder_))
        return;
    const QByteArray data = EncodeJpeg(eighth, kCacheQuality);
    if (data.isEmpty())
        return;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.flush())
        return; // QSaveFile leaves nothing behind
    out.commit();
}

void ThumbCache::Prune(int keep) const {
    if (!Enabled())
        return;
    // Half-written copies of a run that was killed.
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& f : QDir(folder_).entryInfoList(QDir::Files))
        if (f.suffix() != QLatin1String("jpg") && f.lastModified() < anHourAgo)
            QFile::remove(f.absoluteFilePath());
    QFileInfoList files = QDir(folder_).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files);
    if (files.size() <= keep)
        return;
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    // With keep = 3000, the 3001st newest copy and all older ones go.
    for (qsizetype i = keep; i < files.size(); ++i)
        QFile::remove(files[i].absoluteFilePath());
}
