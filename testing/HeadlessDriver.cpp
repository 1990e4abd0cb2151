/*
 * Implements the headless driver over the shared application, its navigation stack, the alert list
 * and the main queue. Reads go through the window's root navigation controller, and each action is
 * followed by a run of the main queue, so the steps the action queued have happened when it
 * returns.
 */
#include "testing/HeadlessDriver.h"

#include "platform/ui/Application.h"
#include "platform/ui/MainQueue.h"

#include <thread>

namespace ui {

NavigationController& HeadlessDriver::navigation() const {
    Window* window = Application::shared().window();
    // Throws rather than dereferencing a missing window, so a test that forgot to launch fails
    // with a message.
    if (!window)
        throw std::logic_error("the app has not been launched");
    return window->rootViewController();
}

ViewController& HeadlessDriver::top() const {
    // Assumes the stack is not empty, because the dereference is unchecked.
    return *navigation().topViewController();
}

void HeadlessDriver::tap(Button* button) const {
    if (!button)
        throw std::logic_error("tapped a button that is not connected");
    button->sendTouchUpInside();
    MainQueue::runPending();
}

AlertView* HeadlessDriver::alert() const {
    const auto& alerts = AlertView::presented();
    return alerts.empty() ? nullptr : alerts.front().get();
}

void HeadlessDriver::pressAlertButton(std::string_view buttonTitle) const {
    AlertView* shown = alert();
    if (!shown)
        throw std::logic_error("no alert is shown");
    const auto& titles = shown->buttonTitles();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // The first button with a matching title wins, and its position is the index the alert's
        // handler receives.
        if (titles[i] == buttonTitle) {
            shown->pressButton(static_cast<long>(i));
            MainQueue::runPending();
            return;
        }
    }
    throw std::logic_error("the alert '" + shown->title() + "' has no button '" + std::string(buttonTitle) +
                           "'");
}

void HeadlessDriver::drain() const {
    MainQueue::runUntilIdle();
}

bool HeadlessDriver::runUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) const {
    return MainQueue::runUntil(done, deadline);
}

bool HeadlessDriver::waitForAlert(std::chrono::milliseconds deadline) const {
    return runUntil([this] { return alert() != nullptr; }, deadline);
}

void HeadlessDriver::settle(std::chrono::milliseconds quiet) const {
    // Loops until the queue stays empty through a whole quiet sleep: a worker that posts during
    // the 50 ms sleep leaves pendingCount above zero and forces another drain and sleep.
    do {
        MainQueue::runUntilIdle();
        std::this_thread::sleep_for(quiet);
    } while (MainQueue::pendingCount() > 0);
}

} // namespace ui
