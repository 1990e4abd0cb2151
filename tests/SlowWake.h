#pragma once
// Stands in for a worker that is slow in its wake of the window, as on a loaded machine: called on
// the posting thread just before the wake (MainQueue::setHookBeforeWake), it holds that thread until
// the main thread has taken every queued step, or a second has passed, then a few milliseconds more.
// So the main thread runs what the worker posted while the worker is still inside its post.

#include "platform/ui/MainQueue.h"

#include <chrono>
#include <thread>

inline void holdUntilTheMainThreadHasTakenTheStep() {
    using namespace std::chrono_literals;
    const auto bound = std::chrono::steady_clock::now() + 1s;
    while (ui::MainQueue::pendingCount() > 0 && std::chrono::steady_clock::now() < bound)
        std::this_thread::sleep_for(100us);
    std::this_thread::sleep_for(5ms);
}
