#include "platform/ui/BlockingWait.h"

#include "platform/ui/MainQueue.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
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
    // Shared with the thread that does the work, which reaches nothing of this frame once `work`
    // has returned, and signals `ended` only after its last call, the post that wakes the host.
    struct Wait {
        std::atomic<bool> finished{false};
        std::exception_ptr failure;
        std::mutex mutex;
        std::condition_variable endedChanged;
        bool ended = false;
    };
    auto wait = std::make_shared<Wait>();
    auto job = [wait, &work] {
        try {
            work();
        } catch (...) {
            wait->failure = std::current_exception();
        }
        wait->finished.store(true, std::memory_order_release);
        // Wake the host's loop so it notices at once.
        MainQueue::post([] {});
        std::lock_guard lock(wait->mutex);
        wait->ended = true;
        wait->endedChanged.notify_all();
    };
    std::thread ownThread;
    if (!helper().tryHandOver(job))
        ownThread = std::thread(job);
    // A step the host runs meanwhile may throw, and the host passes that on. It reaches the caller
    // only after the work has ended, like everything else, since the work may use the caller's locals.
    std::exception_ptr stepFailure;
    try {
        struct Depth {
            Depth() { ++waitDepth(); }
            ~Depth() { --waitDepth(); }
        } depth;
        host()([&] { return wait->finished.load(std::memory_order_acquire); });
    } catch (...) {
        stepFailure = std::current_exception();
    }
    // The host may have given up, or been left by a throw, before the work ended; the work ends
    // within its own limits.
    {
        std::unique_lock lock(wait->mutex);
        wait->endedChanged.wait(lock, [&] { return wait->ended; });
    }
    if (ownThread.joinable())
        ownThread.join();
    if (stepFailure)
        std::rethrow_exception(stepFailure);
    if (wait->failure)
        std::rethrow_exception(wait->failure);
}

bool BlockingWait::isWaiting() {
    return waitDepth() > 0;
}

} // namespace ui
