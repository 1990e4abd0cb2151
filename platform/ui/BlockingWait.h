#pragma once
// Runs work that its caller must wait for, such as a request made on the main thread.
//
// On the main thread, with a host installed, the work runs on a helper thread while the host keeps
// the window painted and the main-thread queue drained, taking no user input. Queued steps run nested
// inside run() meanwhile (MainQueue.h says what they and the caller may assume). Anywhere else, or
// with no host, the work runs inline on the calling thread.
// Whatever the host does, run() leaves, by returning or by throwing, only after the work has ended
// and the helper's last call (the post that wakes the host, with its wake hook) has returned: should
// the host give up first, or throw a step's exception, run() waits for the work without draining the
// queue. So the work may use the caller's locals, and once run() has left no thread of the wait
// reaches anything the caller then frees.

#include <functional>

namespace ui {

class BlockingWait {
public:
    // The host waits on the main thread until `finished()` answers true, keeping the window alive.
    using Host = std::function<void(const std::function<bool()>& finished)>;

    // Main thread, before any blocking work; an empty host restores inline running.
    static void setHost(Host host);

    // Any thread. An exception thrown by `work`, or by a step the host runs meanwhile, reaches the
    // caller once the work has ended; when both throw, the step's does.
    static void run(const std::function<void()>& work);

    // Main thread. Whether a wait on the main thread is draining the queue now: the code that waits
    // (a screen's method, say) is still on the stack beneath the steps that run.
    static bool isWaiting();
};

} // namespace ui
