#include "platform/ui/Dialogs.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/EventLog.h"

namespace ui {
namespace {

std::optional<std::string>& loadingText() {
    static std::optional<std::string> text;
    return text;
}

} // namespace

void Dialogs::showLoading(std::string text) {
    loadingText() = text;
    EventLog::shared().add({EventKind::LoadingShown, std::move(text), {}, {}});
}

void Dialogs::hideLoading() {
    if (!loadingText())
        return;
    loadingText().reset();
    EventLog::shared().add({EventKind::LoadingHidden, {}, {}, {}});
}

const std::optional<std::string>& Dialogs::loading() {
    return loadingText();
}

void Dialogs::simpleAlert(std::string message, std::string title) {
    AlertView::show(std::make_unique<AlertView>(std::move(title), std::move(message), kDefaultButtonTitle,
                                                std::vector<std::string>{}));
}

} // namespace ui
