#include "platform/ui/NavigationController.h"

#include "platform/ui/EventLog.h"
#include "platform/ui/MainThreadCheck.h"

namespace ui {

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

} // namespace ui
