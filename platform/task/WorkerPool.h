#pragma once
// The process-wide pool of worker threads behind Task. A job posted to it starts at once on an idle
// worker, or on a new worker when all are busy, so jobs that wait for one another never starve.
// At exit the pool drops jobs not yet started and joins every worker.
//
// Two questions tell how far the pool has come, and each waiter asks the one that covers what it
// guards:
// - hasNoJobs(): every job posted so far has ended, so every step a job posted to the main queue is
//   already there. Callbacks that whenNoJobs() registered may still be running on a worker.
// - isIdle(): as hasNoJobs(), and those callbacks have returned too, so no worker is inside any call.

#include <functional>

namespace task {

class WorkerPool {
public:
    using Job = std::function<void()>;

    // Any thread. The job must not throw.
    static void post(Job job);

    // Any thread. True when no job is queued or running: every task and continuation posted so far
    // has ended, and each step it posted to the main queue is already there. A worker may still be
    // running the callbacks of whenNoJobs(). Whatever only a job reaches (a screen a task captured)
    // may go once this is true.
    static bool hasNoJobs();
    // Any thread. True when hasNoJobs() is true and no callback of whenNoJobs() is running either:
    // every call a worker made has returned, so each step a callback posted is in the main queue and
    // each call of its wake hook has returned. The app's shutdown, which frees what those calls
    // reach, waits for it.
    static bool isIdle();
    // Any thread. `then` runs once, as soon as no job is queued or running: at once on the calling
    // thread when there is none now, else on the worker that ends the last job, after that job's
    // captured state is gone. isIdle() stays false until `then` has returned and its captured state
    // is gone; hasNoJobs() does not wait for it.
    static void whenNoJobs(Job then);
};

} // namespace task
