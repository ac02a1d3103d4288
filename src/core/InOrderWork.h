#pragma once

#include <functional>

// Runs independent jobs on worker threads while the calling (user-interface) thread takes their results
// in list order: `work(i)` runs on a worker for every i in [0, count), `done(i)` runs on the calling thread
// for i = 0, 1, 2 ... as soon as job i and every job before it have finished, and `idle()` runs on the
// calling thread while it waits (to let the window repaint). Each job writes only to its own slot, so the
// jobs need no locking of their own. Returns once every job has finished and been handed to `done`, also
// when `done` throws (the exception then passes on after the workers have stopped).
void RunInOrder(int count, const std::function<void(int)>& work, const std::function<void(int)>& done,
                const std::function<void()>& idle = {});
