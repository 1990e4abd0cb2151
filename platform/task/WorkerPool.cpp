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
        ++unfinished_;
        if (idle_ < jobs_.size())
            workers_.emplace_back([this] { work(); });
        else
            wake_.notify_one();
    }

    bool isIdle() {
        std::lock_guard lock(mutex_);
        return unfinished_ == 0;
    }

    void whenIdle(WorkerPool::Job then) {
        {
            std::lock_guard lock(mutex_);
            if (unfinished_ > 0) {
                whenIdle_.push_back(std::move(then));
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
            runIdleCallbacks(lock);
            --unfinished_;
        }
    }

    // Worker thread, lock held. The worker that ends the last job runs the idle callbacks while its
    // job still counts as unfinished, so the pool turns idle only once they have returned, their
    // captured state released; one that registers another while they run is run in the same way.
    void runIdleCallbacks(std::unique_lock<std::mutex>& lock) {
        while (unfinished_ == 1 && !whenIdle_.empty()) {
            std::vector<WorkerPool::Job> ready;
            ready.swap(whenIdle_);
            lock.unlock();
            for (const auto& then : ready)
                then();
            ready.clear();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<WorkerPool::Job> jobs_;
    std::vector<std::thread> workers_;
    std::size_t idle_ = 0;
    std::size_t unfinished_ = 0; // jobs queued or running, idle callbacks included
    std::vector<WorkerPool::Job> whenIdle_;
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

bool WorkerPool::isIdle() {
    return pool().isIdle();
}

void WorkerPool::whenIdle(Job then) {
    pool().whenIdle(std::move(then));
}

} // namespace task
