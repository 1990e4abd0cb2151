#include "platform/ui/BlockingWait.h"

#include "platform/ui/MainQueue.h"

#include <atomic>
#include <exception>
#include <thread>
#include <utility>

namespace ui {
namespace {

BlockingWait::Host& host() {
    static BlockingWait::Host h;
    return h;
}

} // namespace

void BlockingWait::setHost(Host h) { host() = std::move(h); }

void BlockingWait::run(const std::function<void()>& work) {
    if (!MainQueue::isMainThread() || !host()) {
        work();
        return;
    }
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished.store(true, std::memory_order_release);
        // Wake the host's loop so it notices at once.
        MainQueue::post([] {});
    });
    host()([&] { return finished.load(std::memory_order_acquire); });
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace ui
