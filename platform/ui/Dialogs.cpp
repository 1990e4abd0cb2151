/*
 * Tracks the single loading indicator and shows simple alerts. Each change is logged to the event
 * log, and every call asserts that it runs on the main thread.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MainThreadCheck.h"

namespace ui {
namespace {

// nullopt means no indicator is shown.
std::optional<std::string>& loadingText() {
    static std::optional<std::string> text;
    return text;
}

} // namespace

void Dialogs::showLoading(std::string text) {
    assertMainThread("Dialogs::showLoading");
    // Showing while one is already up replaces its text and logs another LoadingShown.
    loadingText() = text;
    EventLog::shared().add({EventKind::LoadingShown, std::move(text), {}, {}});
}

void Dialogs::hideLoading() {
    assertMainThread("Dialogs::hideLoading");
    // Hiding when nothing is shown logs nothing.
    if (!loadingText())
        return;
    loadingText().reset();
    EventLog::shared().add({EventKind::LoadingHidden, {}, {}, {}});
}

const std::optional<std::string>& Dialogs::loading() {
    return loadingText();
}

void Dialogs::simpleAlert(std::string message, std::string title) {
    assertMainThread("Dialogs::simpleAlert");
    // kDefaultButtonTitle becomes the cancel button. No handler is set, so pressing it only closes
    // the alert.
    AlertView::show(std::make_unique<AlertView>(std::move(title), std::move(message), kDefaultButtonTitle,
                                                std::vector<std::string>{}));
}

} // namespace ui
