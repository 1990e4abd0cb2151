#pragma once
// Main-thread dispatch: one FIFO queue of steps, drained on the main thread.
//
// Guarantees:
// - post() may be called from any thread, the main thread included. It never runs the step
//   synchronously: the step runs later, on the main thread, between other steps and callbacks.
// - Steps run one at a time, in the order in which they were posted. A step posted from the main
//   thread runs after the step or callback that posted it, unless that one then waits (below).
// - Everything the posting thread wrote before post() is visible to the step when it runs.
// - A step runs to its end before the next begins, with one exception: a step (or callback) that waits
//   through BlockingWait::run() on the main thread, as the fetch and the saves do, lets the host drain
//   the queue while it waits. The steps posted before and during that wait then run inside it, nested
//   in the waiting step and in their usual order, while the waiting step is halted part-way. So:
//   - a step that runs inside a wait may not assume that the step which posted it has ended; it may
//     rely only on what that step wrote before it posted;
//   - the waiting step must expect that those steps ran when the wait returns (an indicator it handed
//     over is already up) and read whatever they may change only after the wait;
//   - no user input runs inside a wait (the host drops it), so a nested step is always a posted one;
//   - a nested step may wait in turn; each wait returns only after its own work has ended.
// Not guaranteed: when the step runs, or that it has run when post() returns.
//
// The front end installs a wake hook so that its event loop drains the queue, and a BlockingWait host
// that drains it during a wait; tests drain it themselves with runPending(), runUntilIdle() or
// runUntil().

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

    // Called after every post(), on the posting thread; the front end uses it to wake its loop. An
    // empty hook removes it. Any thread, but not from inside the hook itself.
    // Guarantees, so that a hook may reach what its installer owns (`this`):
    // - a post that begins after setWakeHook() returns calls the new hook, never the old one;
    // - setWakeHook() returns only once every call of the old hook has returned, on every thread,
    //   and what the old hook captured is destroyed on the calling thread before it returns.
    // So once the installer has removed its hook, no thread is in it or will enter it.
    static void setWakeHook(std::function<void()> hook);
    // Tests only: runs on the posting thread inside each call of the wake hook, just before the hook
    // itself, so that a test can hold a thread at that point. An empty hook removes it; set it only
    // while no other thread posts.
    static void setHookBeforeWake(std::function<void()> hook);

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
