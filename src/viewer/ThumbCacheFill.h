#pragma once

#include "viewer/ThumbCache.h"

#include <QStringList>

#include <atomic>
#include <memory>

class QThreadPool;

// Fills the thumbnail cache in the background, one picture at a time on a low-priority thread, so that the
// thumbnails of a month just added open at once on competition night. Pictures already cached are skipped.
class ThumbCacheFill {
public:
    explicit ThumbCacheFill(const ThumbCache& cache);
    ~ThumbCacheFill(); // stops: pictures not yet begun are left, the one in hand is finished
    ThumbCacheFill(const ThumbCacheFill&) = delete;
    ThumbCacheFill& operator=(const ThumbCacheFill&) = delete;

    void Add(const QStringList& paths);
    void WaitForDone();

private:
    ThumbCache cache_;
    std::shared_ptr<std::atomic_bool> stopped_;
    std::unique_ptr<QThreadPool> pool_;
};

// Puts the eighth of the picture at `path` into `cache` unless it is there. False when the picture cannot
// be read as a JPEG (it is then shown from its file as usual).
bool CacheThumbEighth(const QString& path, const ThumbCache& cache);
