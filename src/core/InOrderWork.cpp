#include "core/InOrderWork.h"

#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {
// How often the waiting thread lets the window repaint.
constexpr auto kIdleStep = std::chrono::milliseconds(30);
} // namespace

void RunInOrder(int count, const std::function<void(int)>& work, const std::function<void(int)>& done,
                const std::function<void()>& idle) {
    if (count <= 0)
        return;
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<char> ready(size_t(count), 0);
    // Declared after what the jobs use, so that it is destroyed (waiting for every job) first.
    QThreadPool pool;
    pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
    for (int i = 0; i < count; ++i)
        pool.start([&, i] {
            work(i);
            {
                std::lock_guard lock(mutex);
                ready[size_t(i)] = 1;
            }
            finished.notify_all();
        });
    for (int i = 0; i < count; ++i) {
        for (;;) {
            std::unique_lock lock(mutex);
            if (finished.wait_for(lock, kIdleStep, [&] { return ready[size_t(i)] != 0; }))
                break;
            lock.unlock();
            if (idle)
                idle();
        }
        done(i);
    }
}
