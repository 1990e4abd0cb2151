#pragma once
// Holds a thread at a point a test names, standing in for that thread being pre-empted there, until
// the test lets it go or a bound passes. A test lets it go on the event that would be the fault (what
// the thread reaches being freed, say), so faulty code fails every run; sound code waits for the held
// thread instead, and the bound lets that thread go on.

#include <chrono>
#include <condition_variable>
#include <mutex>

class Hold {
public:
    // Any thread. Waits until letGo() or until `bound` has passed; answers whether it was let go.
    bool wait(std::chrono::milliseconds bound) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [this] { return letGo_; });
    }

    // Any thread.
    void letGo() {
        std::lock_guard lock(mutex_);
        letGo_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool letGo_ = false;
};
