#pragma once
// Lets Qt's event loop drain the main-thread queue. wake() may be called from any thread: it posts
// one queued call to the GUI thread that runs the queue until it is idle. Wakes coalesce: while a
// drain is pending, further wakes post nothing, and the pending drain runs every step queued by then.
// A drain still queued when the pump is destroyed is dropped. wake() must not begin once the pump's
// destruction has begun: its owner calls it through the main queue's wake hook and removes that hook
// first, which returns only once every call under way has returned (MainQueue.h).

#include <QObject>

#include <memory>
#include <mutex>

namespace desktop {

class MainQueuePump {
public:
    // GUI thread.
    MainQueuePump();
    ~MainQueuePump();
    MainQueuePump(const MainQueuePump&) = delete;
    MainQueuePump& operator=(const MainQueuePump&) = delete;

    // Any thread.
    void wake();

private:
    struct Shared {
        std::mutex mutex;
        QObject* target = nullptr;
        bool pending = false;
    };

    QObject target_;
    std::shared_ptr<Shared> shared_;
};

} // namespace desktop
