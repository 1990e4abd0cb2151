#pragma once
// Drives the launched app without a display, as a test does: reads the top screen and the alerts,
// taps buttons, presses alert buttons and drains the main-thread queue. The calling thread must be
// the main thread. Every wait has a deadline, so a step that never comes fails instead of hanging.

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class HeadlessDriver {
public:
    static constexpr std::chrono::milliseconds kDefaultDeadline{10000};

    NavigationController& navigation() const;
    ViewController& top() const;
    template <class Screen>
    Screen& topAs() const {
        auto* screen = dynamic_cast<Screen*>(&top());
        if (!screen)
            throw std::logic_error("the top screen is a " + top().className());
        return *screen;
    }

    // Taps a button, then runs the steps already queued.
    void tap(Button* button) const;
    // The oldest alert on screen, or nullptr.
    AlertView* alert() const;
    // Presses the button with this title on the oldest alert, then runs the steps already queued.
    void pressAlertButton(std::string_view buttonTitle) const;

    void drain() const;
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds deadline = kDefaultDeadline) const;
    // Waits until an alert is on screen.
    bool waitForAlert(std::chrono::milliseconds deadline = kDefaultDeadline) const;
    // Waits until the main-thread queue is idle and stays so for a moment (background work settled).
    void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(50)) const;
};

} // namespace ui
