#include "platform/ui/MainQueue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace ui {
namespace {

// A wake hook with the count of its calls under way. A posting thread reaches it only while its call
// is counted, and whoever takes it out waits for that count to fall to zero before letting it go.
struct InstalledHook {
    std::function<void()> hook;
    std::size_t callsUnderWay = 0;
};

struct QueueState {
    std::mutex mutex;
    std::condition_variable posted;
    std::condition_variable wakeCallEnded;
    std::deque<MainQueue::Step> steps;
    std::unique_ptr<InstalledHook> wakeHook;
    std::function<void()> hookBeforeWake;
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
    InstalledHook* wake = nullptr;
    std::function<void()> beforeWake;
    {
        std::lock_guard lock(s.mutex);
        s.steps.push_back(std::move(step));
        if (s.wakeHook) {
            wake = s.wakeHook.get();
            ++wake->callsUnderWay;
            beforeWake = s.hookBeforeWake;
        }
    }
    s.posted.notify_all();
    if (!wake)
        return;
    // The hook stays installed, or its remover waits, until this call is counted out.
    struct CountedOut {
        QueueState& s;
        InstalledHook& wake;
        ~CountedOut() {
            std::lock_guard lock(s.mutex);
            --wake.callsUnderWay;
            s.wakeCallEnded.notify_all();
        }
    } countedOut{s, *wake};
    if (beforeWake)
        beforeWake();
    wake->hook();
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
    auto installed = hook ? std::make_unique<InstalledHook>(InstalledHook{std::move(hook)}) : nullptr;
    std::unique_ptr<InstalledHook> old;
    {
        std::unique_lock lock(s.mutex);
        old = std::exchange(s.wakeHook, std::move(installed));
        if (old)
            s.wakeCallEnded.wait(lock, [&] { return old->callsUnderWay == 0; });
    }
    // What the old hook captured goes here, on the calling thread, once no call of it is under way.
}

void MainQueue::setHookBeforeWake(std::function<void()> hook) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.hookBeforeWake = std::move(hook);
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
