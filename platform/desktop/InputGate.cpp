#include "platform/desktop/InputGate.h"

#include <QEvent>
#include <QWidget>

namespace desktop {

InputGate::InputGate(std::function<bool()> blocked, std::function<QWidget*()> front)
    : blocked_{std::move(blocked)}, front_{std::move(front)} {}

bool InputGate::isUserInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return event.isInputEvent();
    }
}

bool InputGate::eventFilter(QObject* receiver, QEvent* event) {
    if (!isUserInput(*event))
        return false;
    if (blocked_())
        return true;
    QWidget* front = front_();
    auto* widget = receiver->isWidgetType() ? static_cast<QWidget*>(receiver) : nullptr;
    // Events for the native window pass on to the widget they are meant for and are judged there.
    if (!front || !widget)
        return false;
    // A window of its own (a file dialog the scanner screen opens) takes its input; while it is
    // modal, Qt keeps input away from the window beneath it.
    if (widget->window() != front->window())
        return false;
    return widget != front && !front->isAncestorOf(widget);
}

} // namespace desktop
