#pragma once
// The stack of screens. A push loads the new screen's view (running its viewDidLoad) and puts it on
// top; screens beneath keep their state. Nothing is popped, but the screens beneath a new start of the
// flow can be released: they leave the stack at once and are destroyed once nothing can reach them.
// Main thread only.

#include "platform/ui/ViewController.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class NavigationController {
public:
    // Called with each released screen just before it is destroyed; the front end drops what it
    // keeps of the screen there.
    using ReleaseHook = std::function<void(const ViewController& screen)>;

    NavigationController();
    ~NavigationController();
    NavigationController(const NavigationController&) = delete;
    NavigationController& operator=(const NavigationController&) = delete;

    // The first screen, at launch.
    void setRoot(std::unique_ptr<ViewController> root);
    void pushViewController(std::unique_ptr<ViewController> screen, bool animated);
    void setNavigationBarHidden(bool hidden, bool animated);

    // Takes the screens beneath `screen` off the stack; `screen` becomes the bottom. Steps, tasks,
    // alerts and waits may still reach them (their methods posted with `this`, the scanner over them,
    // an alert's handler), so they are destroyed only by a later main-thread step that finds none
    // of those left: no step queued, no task or continuation in flight, no alert presented, no
    // blocking wait draining the queue. Until then they keep their navigation controller.
    void releaseScreensBeneath(const ViewController& screen);
    // Screens released but not yet destroyed.
    std::size_t releasedCount() const;
    // One hook for the process; an empty hook removes it.
    static void setReleaseHook(ReleaseHook hook);
    // Tests only: runs inside each sweep that finds no job under way in the worker pool, between that
    // look and its look at the queue, so that a test can end a job just there. An empty hook removes it.
    static void setHookBetweenSweepChecks(std::function<void()> hook);

    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    const std::vector<std::unique_ptr<ViewController>>& viewControllers() const { return stack_; }

private:
    struct Released;

    void add(std::unique_ptr<ViewController> screen);
    static std::vector<std::weak_ptr<Released>>& releasedLists();
    static void postSweep();
    static void sweep();

    std::vector<std::unique_ptr<ViewController>> stack_;
    std::shared_ptr<Released> released_; // known weakly to the sweep, which outlives this
    bool navigationBarHidden_ = false;
};

class Window {
public:
    explicit Window(std::unique_ptr<NavigationController> root) : root_{std::move(root)} {}
    NavigationController& rootViewController() const { return *root_; }

private:
    std::unique_ptr<NavigationController> root_;
};

} // namespace ui
