#include "platform/ui/BlockingWait.h"

#include "platform/ui/MainQueue.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace ui {
namespace {

BlockingWait::Host& host() {
    static BlockingWait::Host h;
    return h;
}

int& waitDepth() {
    static int depth = 0;
    return depth;
}

// One long-lived thread that runs the work the main thread waits for: handing work to a thread that
// is already there costs far less than starting and joining one for every request. Work handed over
// while it is busy (a blocking wait inside a step that another wait is draining) gets a thread of
// its own.
class Helper {
public:
    ~Helper() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    // Main thread. Answers false when the helper is busy.
    bool tryHandOver(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            if (job_ || stopping_)
                return false;
            job_ = std::move(job);
            if (!thread_.joinable())
                thread_ = std::thread([this] { serve(); });
        }
        wake_.notify_one();
        return true;
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || job_; });
            if (!job_)
                return;
            std::function<void()> job = job_;
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
            job_ = nullptr;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::function<void()> job_;
    bool stopping_ = false;
    std::thread thread_;
};

Helper& helper() {
    static Helper h;
    return h;
}

} // namespace

void BlockingWait::setHost(Host h) {
    host() = std::move(h);
}

void BlockingWait::run(const std::function<void()>& work) {
    if (!MainQueue::isMainThread() || !host()) {
        work();
        return;
    }
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    auto job = [&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished.store(true, std::memory_order_release);
        // Wake the host's loop so it notices at once.
        MainQueue::post([] {});
    };
    std::thread ownThread;
    if (!helper().tryHandOver(job))
        ownThread = std::thread(job);
    struct Depth {
        Depth() { ++waitDepth(); }
        ~Depth() { --waitDepth(); }
    } depth;
    host()([&] { return finished.load(std::memory_order_acquire); });
    if (ownThread.joinable())
        ownThread.join();
    if (failure)
        std::rethrow_exception(failure);
}

bool BlockingWait::isWaiting() {
    return waitDepth() > 0;
}

} // namespace ui
