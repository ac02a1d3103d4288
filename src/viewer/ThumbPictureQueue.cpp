/*
 * Runs one thread-pool task per path, and each task fulfils a promise whose shared future is kept
 * at the path's index. The shared cancel flag makes tasks that begin after Cancel hand back an
 * empty picture, and Cancel waits for running tasks before it drops the futures.
 */
#include "viewer/ThumbPictureQueue.h"

#include <QThread>
#include <QThreadPool>

ThumbPictureQueue::ThumbPictureQueue() : pool_(std::make_unique<QThreadPool>()) {
    pool_->setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
}

ThumbPictureQueue::~ThumbPictureQueue() {
    Cancel();
}

void ThumbPictureQueue::Start(const QStringList& paths, QSize area) {
    Cancel();
    // A new flag for each run, so the new tasks do not start out cancelled by the previous run's
    // flag.
    cancelled_ = std::make_shared<std::atomic_bool>(false);
    jobs_.reserve(size_t(paths.size()));
    for (const QString& path : paths) {
        auto promise = std::make_shared<std::promise<ThumbPicture>>();
        jobs_.push_back(promise->get_future().share());
        pool_->start([promise, path, area, cache = cache_, cancelled = cancelled_] {
            if (cancelled->load()) {
                promise->set_value(ThumbPicture{});
                return;
            }
            promise->set_value(PrepareThumbPicture(path, area, cache));
        });
    }
}

void ThumbPictureQueue::Cancel() {
    if (cancelled_)
        cancelled_->store(true);
    pool_->clear();
    pool_->waitForDone();
    jobs_.clear();
}

bool ThumbPictureQueue::Ready(int index) const {
    if (index < 0 || index >= int(jobs_.size()))
        return false;
    // A zero wait only polls, so Ready never blocks the user-interface thread.
    return jobs_[size_t(index)].wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

ThumbPicture ThumbPictureQueue::Take(int index) {
    if (index < 0 || index >= int(jobs_.size()))
        return {};
    // Blocks until the task has set its value; a shared future lets the same index be taken again.
    return jobs_[size_t(index)].get();
}
