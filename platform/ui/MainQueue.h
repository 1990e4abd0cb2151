#pragma once
// Main-thread dispatch: one FIFO queue of steps, drained on the main thread.
//
// Guarantees:
// - post() may be called from any thread, the main thread included. It never runs the step
//   synchronously: the step runs later, on the main thread, between other steps and callbacks.
// - Steps run one at a time, in the order in which they were posted, each to its end before the next
//   begins. A step posted from the main thread runs after the step or callback that posted it.
// - Everything the posting thread wrote before post() is visible to the step when it runs.
// Not guaranteed: when the step runs, or that it has run when post() returns.
//
// The front end installs a wake hook so that its event loop drains the queue; tests drain it
// themselves with runPending(), runUntilIdle() or runUntil().

#include <chrono>
#include <cstddef>
#include <functional>

namespace ui {

class MainQueue {
public:
    using Step = std::function<void()>;

    // Any thread.
    static void post(Step step);

    // The calling thread becomes the main thread. Called once at start-up (and by each test fixture).
    static void bindToCurrentThread();
    static bool isMainThread();

    // Called after every post(), on the posting thread; the front end uses it to wake its loop.
    static void setWakeHook(std::function<void()> hook);

    // Main thread. Runs the steps that were queued when the call began; answers how many ran.
    static std::size_t runPending();
    // Main thread. Runs steps until the queue is empty, including steps posted meanwhile.
    static std::size_t runUntilIdle();
    // Main thread. Runs steps as they arrive until `done` answers true or the deadline passes;
    // answers whether `done` became true. A step that never comes fails a test here instead of hanging it.
    static bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline);

    static std::size_t pendingCount();
    // Drops every queued step (between tests).
    static void discardPending();
};

} // namespace ui
