#pragma once

#include <QImage>
#include <QString>

// Each picture's eighth-size decode kept on disk between runs, so that a month's thumbnails open at once
// the second time (decoding a camera file costs a quarter of a second even at 1/8; its cached copy a few
// milliseconds). A copy belongs to the picture's path, size and modification time: a changed picture is
// decoded again. Safe to use from several threads; a damaged or unwritable cache is only slower.
class ThumbCache {
public:
    // `folder` empty: no cache.
    explicit ThumbCache(QString folder = QString());

    bool Enabled() const { return !folder_.isEmpty(); }
    // The cached eighth of the picture at `path`; null when there is none (or it is unreadable).
    QImage FindEighth(const QString& path) const;
    // Keeps `eighth` for the picture at `path`; written whole or not at all.
    void StoreEighth(const QString& path, const QImage& eighth) const;
    // Removes the least recently used copies beyond `keep`.
    void Prune(int keep) const;

    static constexpr int kDefaultKeep = 3000; // about two years of a large club's entries

private:
    QString FileFor(const QString& path) const;

    QString folder_; // with a trailing separator
};

// Where the programs keep it: inside the work folder, so that each club's cache stays with its pictures.
QString ThumbCacheFolder(const QString& workFolder);
