/*
 * CacheThumbEighth fills one ThumbCache entry; ThumbCacheFill queues that work, and display-cache
 * work, on its own single-thread pool. Each task captures copies of the cache and shared pointers
 * to the stop flag and done counter, and checks the flag before working, so the destructor can
 * stop and drain the queue.
 */
#include "viewer/ThumbCacheFill.h"

#include "pictures/JpegCodec.h"

#include <QFile>
#include <QThread>
#include <QThreadPool>

namespace {
constexpr qint64 kMaxPictureBytes = 512LL * 1024 * 1024;
} // namespace

bool CacheThumbEighth(const QString& path, const ThumbCache& cache) {
    if (!cache.Enabled())
        return false;
    // Already cached counts as success without reading the picture.
    if (!cache.FindEighth(path).isNull())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureBytes)
        return false;
    const QByteArray data = file.readAll();
    const JpegHeader header = ReadJpegHeader(data);
    // Only pictures the JPEG decoder reads directly are cached, CMYK ones excluded.
    if (!header.ok || header.cmyk)
        return false;
    const QImage eighth = DecodeJpeg(data, 8);
    if (eighth.isNull())
        return false;
    cache.StoreEighth(path, eighth);
    return true;
}

ThumbCacheFill::ThumbCacheFill(const ThumbCache& cache)
    : cache_(cache), stopped_(std::make_shared<std::atomic_bool>(false)),
      done_(std::make_shared<std::atomic_int>(0)), pool_(std::make_unique<QThreadPool>()) {
    // One core at most: the operator's own work comes first.
    pool_->setMaxThreadCount(1);
    pool_->setThreadPriority(QThread::LowestPriority);
}

ThumbCacheFill::~ThumbCacheFill() {
    // Order matters: the flag makes any task taken up from now on return at once, clear drops
    // those not started, and the wait lets the running one finish.
    stopped_->store(true);
    pool_->clear();
    pool_->waitForDone();
}

void ThumbCacheFill::Add(const QStringList& paths) {
    if (!cache_.Enabled())
        return;
    for (const QString& path : paths) {
        ++queued_;
        pool_->start([path, cache = cache_, stopped = stopped_, done = done_] {
            if (!stopped->load())
                CacheThumbEighth(path, cache);
            // Counted whether or not the stop flag skipped the work.
            ++*done;
        });
    }
}

void ThumbCacheFill::AddDisplay(const QStringList& paths, const DisplayCache& cache,
                                const PictureGeometry& geometry) {
    if (!cache.Enabled() || geometry.area.isEmpty())
        return;
    for (const QString& path : paths) {
        ++queued_;
        pool_->start([path, cache, geometry, stopped = stopped_, done = done_] {
            if (!stopped->load())
                CacheDisplayPicture(path, geometry, cache);
            ++*done;
        });
    }
    // The copies just made are the newest: the oldest go once the cache is over its size.
    pool_->start([cache, stopped = stopped_] {
        if (!stopped->load())
            cache.Prune();
    });
}

void ThumbCacheFill::WaitForDone() {
    pool_->waitForDone();
}

bool ThumbCacheFill::WaitForDone(int ms) {
    return pool_->waitForDone(ms);
}
