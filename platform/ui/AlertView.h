#pragma once
// A modal alert with a title, a message, a cancel button and further buttons. Showing it hands it
// to the list of presented alerts, which keeps it alive until one of its buttons is pressed; the
// press closes it and then calls its button handler with the pressed index. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class AlertView {
public:
    // Buttons are numbered from 0: the cancel button first (when it has a title), then the others.
    using ButtonHandler = std::function<void(AlertView& sender, long buttonIndex)>;

    AlertView(std::string title, std::string message, std::string cancelButtonTitle,
              std::vector<std::string> otherButtonTitles);

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::vector<std::string>& buttonTitles() const { return buttons_; }
    // -1 when the alert has no cancel button.
    long cancelButtonIndex() const { return cancelButtonIndex_; }

    ButtonHandler buttonHandler;

    // Presents the alert at once; it stays up until a button is pressed.
    static AlertView& show(std::unique_ptr<AlertView> alert);

    // What a press does: closes the alert, then calls the handler. The alert lives until the handler returns.
    void pressButton(long index);

    // The alerts on screen, oldest first; the front end shows the oldest and queues the rest.
    static const std::vector<std::unique_ptr<AlertView>>& presented();
    // `then` runs once, when no alert is presented: at once when none is, else right after the
    // handler of the press that closes the last one has returned.
    static void whenNonePresented(std::function<void()> then);
    static void dismissAllForTesting();

private:
    std::string title_;
    std::string message_;
    std::vector<std::string> buttons_;
    long cancelButtonIndex_;
};

} // namespace ui
