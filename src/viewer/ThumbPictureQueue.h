#pragma once

#include "viewer/ThumbPicture.h"

#include <QSize>
#include <QStringList>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

class QThreadPool;

// The cells' pictures prepared on worker threads (one per core), taken on the user-interface thread in list
// order as they become ready, so that the first screenful shows while the rest is still decoding.
class ThumbPictureQueue {
public:
    ThumbPictureQueue();
    ~ThumbPictureQueue();
    ThumbPictureQueue(const ThumbPictureQueue&) = delete;
    ThumbPictureQueue& operator=(const ThumbPictureQueue&) = delete;

    // Starts preparing `paths` for `area`; an earlier run is cancelled first.
    void Start(const QStringList& paths, QSize area);
    // Later runs keep and take pictures' eighths in `cache`.
    void SetCache(const ThumbCache& cache) { cache_ = cache; }
    // Jobs not yet begun are skipped; running ones finish and are thrown away.
    void Cancel();
    int Count() const { return int(jobs_.size()); }
    // The picture `index` is done.
    bool Ready(int index) const;
    // Waits for picture `index` and hands it over.
    ThumbPicture Take(int index);

private:
    ThumbCache cache_;
    std::unique_ptr<QThreadPool> pool_;
    std::shared_ptr<std::atomic_bool> cancelled_;
    std::vector<std::shared_future<ThumbPicture>> jobs_;
};
