#include "platform/task/WorkerPool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace task {
namespace {

class Pool {
public:
    ~Pool() {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
            workers.swap(workers_);
        }
        wake_.notify_all();
        for (auto& worker : workers)
            worker.join();
    }

    void post(WorkerPool::Job job) {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        jobs_.push_back(std::move(job));
        ++unfinishedJobs_;
        if (idle_ < jobs_.size())
            workers_.emplace_back([this] { work(); });
        else
            wake_.notify_one();
    }

    bool hasNoJobs() {
        std::lock_guard lock(mutex_);
        return unfinishedJobs_ == 0;
    }

    bool isIdle() {
        std::lock_guard lock(mutex_);
        return unfinishedJobs_ == 0 && callbacksRunning_ == 0;
    }

    void whenNoJobs(WorkerPool::Job then) {
        {
            std::lock_guard lock(mutex_);
            if (unfinishedJobs_ > 0) {
                whenNoJobs_.push_back(std::move(then));
                return;
            }
        }
        then();
    }

private:
    // Runs on each worker thread until the pool stops.
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (stopping_)
                return;
            WorkerPool::Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            job = nullptr; // captured state is released on the worker, outside the lock
            lock.lock();
            if (--unfinishedJobs_ == 0 && !whenNoJobs_.empty())
                runNoJobsCallbacks(lock);
        }
    }

    // Worker thread, lock held, as the last job has ended. The callbacks count as running from the
    // moment that job's end is counted, under the same lock, so isIdle() is never true before they
    // have returned and released their captured state. One that a callback registers meanwhile runs
    // at once on the registering thread, as no job is under way: no worker waits on another's return.
    void runNoJobsCallbacks(std::unique_lock<std::mutex>& lock) {
        std::vector<WorkerPool::Job> ready;
        ready.swap(whenNoJobs_);
        ++callbacksRunning_;
        lock.unlock();
        for (const auto& then : ready)
            then();
        ready.clear();
        lock.lock();
        --callbacksRunning_;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<WorkerPool::Job> jobs_;
    std::vector<std::thread> workers_;
    std::size_t idle_ = 0;
    std::size_t unfinishedJobs_ = 0;   // queued or running
    std::size_t callbacksRunning_ = 0; // workers inside the callbacks of whenNoJobs()
    std::vector<WorkerPool::Job> whenNoJobs_;
    bool stopping_ = false;
};

Pool& pool() {
    static Pool instance;
    return instance;
}

} // namespace

void WorkerPool::post(Job job) {
    pool().post(std::move(job));
}

bool WorkerPool::hasNoJobs() {
    return pool().hasNoJobs();
}

bool WorkerPool::isIdle() {
    return pool().isIdle();
}

void WorkerPool::whenNoJobs(Job then) {
    pool().whenNoJobs(std::move(then));
}

} // namespace task
