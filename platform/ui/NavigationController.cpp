#include "platform/ui/NavigationController.h"

#include "platform/ui/EventLog.h"

namespace ui {

void NavigationController::setRoot(std::unique_ptr<ViewController> root) {
    stack_.clear();
    add(std::move(root));
}

void NavigationController::pushViewController(std::unique_ptr<ViewController> screen, bool animated) {
    ViewController& pushed = *screen;
    add(std::move(screen));
    EventLog::shared().add({EventKind::ScreenPushed, pushed.className(), animated ? "animated" : "", {}});
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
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
