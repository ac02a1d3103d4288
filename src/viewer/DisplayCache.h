#pragma once

#include "viewer/PictureWindow.h"

#include <QImage>
#include <QString>

// Each entry's picture as the viewer shows it (prepared for the display's size under the resize settings),
// kept on disk beside the thumbnail cache so that a jump to any entry shows at once: reading a copy takes a
// few milliseconds where preparing a camera file takes tens. Copies are stored uncompressed, exactly the
// pixels the viewer would prepare. A copy belongs to the picture's path, size, modification time and
// inode and to the display size and resize settings; a changed picture, or another display, gets its own.
// A damaged copy is ignored (and replaced by the next fill). Safe to use from several threads; a missing or
// unwritable cache is only slower.
class DisplayCache {
public:
    // `folder` empty: no cache.
    explicit DisplayCache(QString folder = QString());

    bool Enabled() const { return !folder_.isEmpty(); }
    // The cached picture for `path` prepared for `geometry`; null when there is none or it is damaged.
    QImage Find(const QString& path, const PictureGeometry& geometry) const;
    // Keeps `picture`, prepared from `path` for `geometry`; written whole or not at all.
    void Store(const QString& path, const PictureGeometry& geometry, const QImage& picture) const;
    // Removes the least recently used copies until the rest take at most `keepBytes`.
    void Prune(qint64 keepBytes = kDefaultKeepBytes) const;

    // The display size the viewer last showed pictures on (empty when it never has), so that pictures
    // added later are prepared for it.
    QSize LastDisplayArea() const;
    // Remembers `area`; true when it differs from the one remembered before.
    bool RememberDisplayArea(QSize area) const;

    // 2 GB: about 400 pictures of 1620 x 1080, a large club's month twice over.
    static constexpr qint64 kDefaultKeepBytes = 2LL * 1024 * 1024 * 1024;

private:
    QString FileFor(const QString& path, const PictureGeometry& geometry) const;

    QString folder_; // with a trailing separator
};

// Where the programs keep it: inside the work folder, beside the thumbnail cache.
QString DisplayCacheFolder(const QString& workFolder);

// The viewer's picture for `path`: the cached copy when there is one, else prepared from the file.
QImage CachedViewerPicture(const QString& path, const PictureGeometry& geometry, const DisplayCache& cache);

// The viewer's picture source over `cache`.
PictureSource CachedPictureSource(const DisplayCache& cache);

// Puts the picture at `path` prepared for `geometry` into `cache` unless a sound copy is there. False when
// the picture cannot be read.
bool CacheDisplayPicture(const QString& path, const PictureGeometry& geometry, const DisplayCache& cache);
