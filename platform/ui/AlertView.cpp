/*
 * Keeps the alerts on screen and the callbacks waiting for none to be left. Showing an alert hands
 * its ownership to the presented list. A press takes it out again and logs the close, then calls
 * the handler. Only when the list is then empty do the waiting callbacks run.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/EventLog.h"
#include "platform/ui/MainThreadCheck.h"

#include <algorithm>
#include <utility>

namespace ui {
namespace {

std::vector<std::unique_ptr<AlertView>>& presentedAlerts() {
    static std::vector<std::unique_ptr<AlertView>> alerts;
    return alerts;
}

std::vector<std::function<void()>>& waitingForNone() {
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

} // namespace

AlertView::AlertView(std::string title, std::string message, std::string cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : title_{std::move(title)}, message_{std::move(message)}, cancelButtonIndex_{-1} {
    // With an empty cancel title, the other buttons start at 0: ("", {"OK", "Later"}) gives OK 0,
    // Later 1, cancel index -1.
    if (!cancelButtonTitle.empty()) {
        cancelButtonIndex_ = 0;
        buttons_.push_back(std::move(cancelButtonTitle));
    }
    for (auto& other : otherButtonTitles)
        buttons_.push_back(std::move(other));
}

AlertView& AlertView::show(std::unique_ptr<AlertView> alert) {
    assertMainThread("AlertView::show");
    // The reference is taken before the pointer is moved into the list; the object itself stays
    // put, so it stays valid.
    AlertView& shown = *alert;
    presentedAlerts().push_back(std::move(alert));
    EventLog::shared().add({EventKind::AlertShown, shown.title_, shown.message_, shown.buttons_});
    return shown;
}

void AlertView::pressButton(long index) {
    assertMainThread("AlertView::pressButton");
    auto& alerts = presentedAlerts();
    auto it = std::find_if(alerts.begin(), alerts.end(), [this](auto& a) { return a.get() == this; });
    // A press on an alert that is already closed, or with an index outside the buttons, does
    // nothing.
    if (it == alerts.end() || index < 0 || static_cast<std::size_t>(index) >= buttons_.size())
        return;
    // Holding the alert here keeps it alive through its handler after it has left the list.
    std::unique_ptr<AlertView> self = std::move(*it);
    alerts.erase(it);
    EventLog::shared().add({EventKind::AlertClosed, title_, buttons_[static_cast<std::size_t>(index)], {}});
    if (buttonHandler)
        buttonHandler(*this, index);
    // When the handler shows another alert, the waiters keep waiting for that one to close.
    if (!alerts.empty())
        return;
    // The list is emptied before any callback runs, so a callback that registers again does not
    // change the vector being looped over.
    const std::vector<std::function<void()>> ready = std::exchange(waitingForNone(), {});
    for (const auto& then : ready)
        then();
}

const std::vector<std::unique_ptr<AlertView>>& AlertView::presented() {
    return presentedAlerts();
}

void AlertView::whenNonePresented(std::function<void()> then) {
    if (presentedAlerts().empty())
        then();
    else
        waitingForNone().push_back(std::move(then));
}

// Waiting callbacks are dropped without being run.
void AlertView::dismissAllForTesting() {
    presentedAlerts().clear();
    waitingForNone().clear();
}

} // namespace ui
