#include "platform/ui/NavigationController.h"

#include "platform/task/WorkerPool.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BlockingWait.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/MainThreadCheck.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>

namespace ui {

// The released screens, not yet destroyed, and whether the sweep knows of them.
struct NavigationController::Released {
    std::vector<std::unique_ptr<ViewController>> screens;
    bool listed = false;
};

namespace {

NavigationController::ReleaseHook& releaseHook() {
    static NavigationController::ReleaseHook hook;
    return hook;
}

std::function<void()>& hookBetweenSweepChecks() {
    static std::function<void()> hook;
    return hook;
}

std::atomic<bool>& sweepQueued() {
    static std::atomic<bool> queued{false};
    return queued;
}

} // namespace

std::vector<std::weak_ptr<NavigationController::Released>>& NavigationController::releasedLists() {
    static std::vector<std::weak_ptr<Released>> lists;
    return lists;
}

NavigationController::NavigationController() : released_{std::make_shared<Released>()} {}

NavigationController::~NavigationController() = default;

void NavigationController::setRoot(std::unique_ptr<ViewController> root) {
    assertMainThread("NavigationController::setRoot");
    stack_.clear();
    add(std::move(root));
}

void NavigationController::pushViewController(std::unique_ptr<ViewController> screen, bool animated) {
    assertMainThread("NavigationController::pushViewController");
    ViewController& pushed = *screen;
    add(std::move(screen));
    EventLog::shared().add({EventKind::ScreenPushed, pushed.className(), animated ? "animated" : "", {}});
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    assertMainThread("NavigationController::setNavigationBarHidden");
    navigationBarHidden_ = hidden;
    if (hidden)
        EventLog::shared().add({EventKind::NavigationBarHidden, animated ? "animated" : "", {}, {}});
}

void NavigationController::add(std::unique_ptr<ViewController> screen) {
    screen->navigationController_ = this;
    ViewController& added = *screen;
    stack_.push_back(std::move(screen));
    added.loadViewIfNeeded();
}

void NavigationController::releaseScreensBeneath(const ViewController& screen) {
    auto found =
        std::find_if(stack_.begin(), stack_.end(), [&](const auto& held) { return held.get() == &screen; });
    if (found == stack_.end() || found == stack_.begin())
        return;
    std::move(stack_.begin(), found, std::back_inserter(released_->screens));
    stack_.erase(stack_.begin(), found);
    if (!released_->listed) {
        released_->listed = true;
        releasedLists().push_back(released_);
    }
    postSweep();
}

// Any thread. The queued flag goes down with the step, as it begins or when it is dropped unrun with
// the rest of the queue (at shutdown); a flag left up would stop every later sweep of the process.
void NavigationController::postSweep() {
    struct QueuedFlag {
        ~QueuedFlag() { sweepQueued() = false; }
    };
    if (!sweepQueued().exchange(true))
        MainQueue::post([queued = std::make_shared<QueuedFlag>()]() mutable {
            queued.reset();
            sweep();
        });
}

// Main thread, as a step of its own: never inside a screen's method, whose screen may be released.
// One sweep serves every navigation controller, and at most one is queued.
void NavigationController::sweep() {
    auto& lists = releasedLists();
    std::erase_if(lists, [](const std::weak_ptr<Released>& list) {
        const std::shared_ptr<Released> released = list.lock();
        if (released && released->screens.empty())
            released->listed = false;
        return !released || !released->listed;
    });
    if (lists.empty())
        return;
    // The pool is read before the queue. A job posts its steps before its end is counted under the
    // pool's lock, which hasNoJobs() takes, so once no job is seen every step that a job posted is
    // already in the queue. Read the other way round, a job could post a step that reaches a released
    // screen and end between the two reads, and both would pass.
    // Once no job is under way, no other thread posts a step that reaches a screen: the main thread
    // runs this sweep; the callbacks run once the jobs have ended post only the next sweep; the thread
    // doing a blocking wait's work runs only while that wait is under way (looked at below), then
    // posts an empty wake-up; a scanner answers only while its scan's body, a job, waits for the step
    // that answer posts.
    // The sweep asks for the jobs only, not for the whole pool to be idle: the callback that posted
    // this sweep may still be returning from its post (waking the window), which reaches no screen. A
    // sweep that waited for it would register again behind it, and the main thread and that worker
    // could hand the wait back and forth for as long as the scheduler let them.
    if (!task::WorkerPool::hasNoJobs()) {
        // Posted by the worker that ends the last job, once what that job captured is gone.
        task::WorkerPool::whenNoJobs([] { postSweep(); });
        return;
    }
    if (hookBetweenSweepChecks())
        hookBetweenSweepChecks()();
    if (MainQueue::pendingCount() > 0) {
        // The steps queued may call into a released screen: look again after them.
        postSweep();
        return;
    }
    if (!AlertView::presented().empty()) {
        // An alert's handler may still call into a released screen.
        AlertView::whenNonePresented([] { postSweep(); });
        return;
    }
    // A screen's method waits beneath the steps that run now; the steps after its wait end in a push
    // or an alert, and the next release looks again.
    if (BlockingWait::isWaiting())
        return;
    for (const auto& list : std::exchange(lists, {})) {
        const std::shared_ptr<Released> released = list.lock();
        released->listed = false;
        std::vector<std::unique_ptr<ViewController>> screens = std::move(released->screens);
        released->screens.clear();
        if (releaseHook())
            for (const auto& screen : screens)
                releaseHook()(*screen);
    }
}

void NavigationController::setReleaseHook(ReleaseHook hook) {
    releaseHook() = std::move(hook);
}

void NavigationController::setHookBetweenSweepChecks(std::function<void()> hook) {
    hookBetweenSweepChecks() = std::move(hook);
}

std::size_t NavigationController::releasedCount() const {
    return released_->screens.size();
}

} // namespace ui
