#include "platform/desktop/MainQueuePump.h"

#include "platform/ui/MainQueue.h"

namespace desktop {

MainQueuePump::MainQueuePump() : shared_{std::make_shared<Shared>()} {
    shared_->target = &target_;
}

MainQueuePump::~MainQueuePump() {
    std::lock_guard lock(shared_->mutex);
    shared_->target = nullptr;
}

void MainQueuePump::wake() {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->target || shared_->pending)
        return;
    shared_->pending = true;
    // Posting under the lock keeps the target alive until the call is queued; Qt drops queued calls
    // to a target that is deleted later.
    QMetaObject::invokeMethod(
        shared_->target,
        [shared = shared_] {
            {
                std::lock_guard lock(shared->mutex);
                shared->pending = false;
            }
            ui::MainQueue::runUntilIdle();
        },
        Qt::QueuedConnection);
}

} // namespace desktop
