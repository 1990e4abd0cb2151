#pragma once
// The process-wide pool of worker threads behind Task. A job posted to it starts at once on an idle
// worker, or on a new worker when all are busy, so jobs that wait for one another never starve.
// At exit the pool drops jobs not yet started and joins every worker.

#include <functional>

namespace task {

class WorkerPool {
public:
    using Job = std::function<void()>;

    // Any thread. The job must not throw.
    static void post(Job job);

    // Any thread. True when no job is queued or running and no idle callback is running on a worker:
    // every task and continuation posted so far has ended, and with it everything they handed on.
    // Every call they made has returned, so each step they posted to the main queue is already there
    // and each call of its wake hook has returned. Tests and the app's shutdown wait for it.
    static bool isIdle();
    // Any thread. `then` runs once, as soon as the pool is idle: at once on the calling thread when it
    // is idle now, else on the worker that ends the last job, after that job's captured state is gone.
    // That worker's job counts as unfinished until `then` has returned (and its captured state is
    // gone), so isIdle() stays false meanwhile.
    static void whenIdle(Job then);
};

} // namespace task
