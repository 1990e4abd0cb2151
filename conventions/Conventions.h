#pragma once
// The one way every screen opens the next screen, hands work to the main thread and tells the user
// things. Everything here runs on the main thread, except dispatchToMain, which any thread may call.

#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ferntally {

// Push a screen: instantiates the scene with `identifier` from the current screen's storyboard,
// lets `fill` set its fields (its Json must be set here, before its viewDidLoad), then hides the
// navigation bar and pushes it, both animated. Throws std::logic_error when the scene's class is
// not `expectedClass`. Answers the pushed screen.
ui::ViewController& pushScreen(ui::ViewController& current, std::string_view identifier,
                               std::string_view expectedClass,
                               const std::function<void(ui::ViewController&)>& fill = {});

// The same, typed: `fill` receives the new screen as its class.
template <class Screen>
Screen& pushScreen(ui::ViewController& current, std::string_view identifier, std::string_view expectedClass,
                   const std::function<void(Screen&)>& fill) {
    return static_cast<Screen&>(
        pushScreen(current, identifier, expectedClass, [&fill](ui::ViewController& next) {
            auto* screen = dynamic_cast<Screen*>(&next);
            if (!screen)
                throw std::logic_error("scene '" + next.storyboardIdentifier() + "' is not a " +
                                       next.className());
            if (fill)
                fill(*screen);
        }));
}

// Push a new home screen, which starts with an empty clocking of its own. The screens beneath it are
// released: `current` and the others are destroyed later, once nothing refers to them any more.
void pushNewHomeScreen(ui::ViewController& current);

// Main-thread dispatch: `step` runs later on the main thread, after the steps handed over before it.
void dispatchToMain(std::function<void()> step);

// A plain alert with the OK button; `onOk`, if any, runs when the button is pressed.
void showPlainAlert(std::string title, std::string message, ui::AlertView::ButtonHandler onOk = {});

// A plain alert with the common error title and the OK button, no handler.
void showErrorAlert(std::string message);

// A Yes/No question: No is the cancel button, Yes the one other button, both texts looked up in the
// localised strings as the question is built. The handler receives the alert and the pressed index;
// isConfirmed() tells Yes from No.
void askYesNo(std::string title, std::string message, ui::AlertView::ButtonHandler handler);
bool isConfirmed(const ui::AlertView& alert, long pressedIndex);

// The loading indicator; hiding it when none is shown changes nothing.
void showLoading(std::string text);
void hideLoading();

// The dialog service's own simple alert, with its default button.
void showSimpleAlert(std::string message, std::string title);

// Main thread. Runs `work` (a request) and returns only when it has ended, keeping the window alive
// meanwhile: the work runs on a helper thread while the window keeps painting, drops the user's input
// and runs the steps handed to the main thread. Those steps run inside this call, so a step handed
// over before it may run before it returns. Without a window (headless tests that install no wait
// host) the work runs inline. Exceptions thrown by `work` reach the caller.
void waitKeepingWindowAlive(const std::function<void()>& work);

} // namespace ferntally
