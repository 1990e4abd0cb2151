#pragma once
// The stack of screens. A push loads the new screen's view (running its viewDidLoad) and puts it on
// top; screens beneath keep their state. Nothing is popped. Main thread only.

#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace ui {

class NavigationController {
public:
    // The first screen, at launch.
    void setRoot(std::unique_ptr<ViewController> root);
    void pushViewController(std::unique_ptr<ViewController> screen, bool animated);
    void setNavigationBarHidden(bool hidden, bool animated);

    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    const std::vector<std::unique_ptr<ViewController>>& viewControllers() const { return stack_; }

private:
    void add(std::unique_ptr<ViewController> screen);

    std::vector<std::unique_ptr<ViewController>> stack_;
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
