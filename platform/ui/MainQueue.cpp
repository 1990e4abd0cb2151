#include "platform/ui/MainQueue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace ui {
namespace {

struct QueueState {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<MainQueue::Step> steps;
    std::function<void()> wakeHook;
    std::thread::id mainThread{std::this_thread::get_id()};
};

constexpr std::chrono::milliseconds kRecheckInterval{2};

QueueState& state() {
    static QueueState s;
    return s;
}

// Takes the oldest step, or an empty function when there is none.
MainQueue::Step takeStep() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.steps.empty())
        return {};
    MainQueue::Step step = std::move(s.steps.front());
    s.steps.pop_front();
    return step;
}

} // namespace

void MainQueue::post(Step step) {
    auto& s = state();
    std::function<void()> wake;
    {
        std::lock_guard lock(s.mutex);
        s.steps.push_back(std::move(step));
        wake = s.wakeHook;
    }
    s.posted.notify_all();
    if (wake)
        wake();
}

void MainQueue::bindToCurrentThread() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
}

bool MainQueue::isMainThread() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.mainThread == std::this_thread::get_id();
}

void MainQueue::setWakeHook(std::function<void()> hook) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.wakeHook = std::move(hook);
}

std::size_t MainQueue::runPending() {
    std::size_t count = pendingCount();
    std::size_t ran = 0;
    for (; ran < count; ++ran) {
        Step step = takeStep();
        if (!step)
            break;
        step();
    }
    return ran;
}

std::size_t MainQueue::runUntilIdle() {
    std::size_t ran = 0;
    while (Step step = takeStep()) {
        step();
        ++ran;
    }
    return ran;
}

bool MainQueue::runUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
    auto& s = state();
    const auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        runUntilIdle();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return done();
        // `done` may turn true without a post (work on another thread ending), so look again soon.
        std::unique_lock lock(s.mutex);
        if (s.steps.empty())
            s.posted.wait_until(lock, std::min(until, std::chrono::steady_clock::now() + kRecheckInterval));
    }
}

std::size_t MainQueue::pendingCount() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.steps.size();
}

void MainQueue::discardPending() {
    auto& s = state();
    std::deque<Step> dropped;
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.steps);
    }
}

} // namespace ui
