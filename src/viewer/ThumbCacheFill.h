#pragma once

#include "viewer/DisplayCache.h"
#include "viewer/ThumbCache.h"

#include <QStringList>

#include <atomic>
#include <memory>

class QThreadPool;

// Fills the picture caches in the background, one picture at a time on a low-priority thread, so that the
// thumbnails and pictures of a month just added open at once on competition night. Work is done in the
// order it was asked for: the thumbnails first, then the pictures for the viewer's display. Pictures already
// cached are skipped.
class ThumbCacheFill {
public:
    explicit ThumbCacheFill(const ThumbCache& cache);
    ~ThumbCacheFill(); // stops: pictures not yet begun are left, the one in hand is finished
    ThumbCacheFill(const ThumbCacheFill&) = delete;
    ThumbCacheFill& operator=(const ThumbCacheFill&) = delete;

    void Add(const QStringList& paths);
    // The pictures at `paths` prepared for `geometry` into `cache`, after what was asked for before.
    void AddDisplay(const QStringList& paths, const DisplayCache& cache, const PictureGeometry& geometry);
    void WaitForDone();
    // Waits at most `ms` milliseconds; true when everything asked for is done.
    bool WaitForDone(int ms);
    // Pictures asked for so far, and how many of them are done.
    int Queued() const { return queued_; }
    int Done() const { return done_->load(); }

private:
    ThumbCache cache_;
    std::shared_ptr<std::atomic_bool> stopped_;
    std::shared_ptr<std::atomic_int> done_;
    int queued_ = 0;
    std::unique_ptr<QThreadPool> pool_;
};

// Puts the eighth of the picture at `path` into `cache` unless it is there. False when the picture cannot
// be read as a JPEG (it is then shown from its file as usual).
bool CacheThumbEighth(const QString& path, const ThumbCache& cache);
