#pragma once
// The user-dialog service: a modal loading indicator with a text, and a simple alert of its own.
// While the indicator is up the front end takes no input. Main thread only.

#include <optional>
#include <string>

namespace ui {

class Dialogs {
public:
    // The service's own button text for a simple alert.
    static constexpr const char* kDefaultButtonTitle = "OK";

    // Shows the indicator with the text, replacing the text of one already shown.
    static void showLoading(std::string text);
    // Hides the indicator; does nothing when none is shown.
    static void hideLoading();
    // The shown indicator's text, or nothing.
    static const std::optional<std::string>& loading();

    // An alert with the message, the title and the service's default button; closing it does nothing else.
    static void simpleAlert(std::string message, std::string title);
};

} // namespace ui
