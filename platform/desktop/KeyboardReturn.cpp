#include "platform/desktop/KeyboardReturn.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace desktop {

bool KeyboardReturn::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::Hide || !receiver->isWindowType())
        return false;
    auto* hidden = static_cast<QWindow*>(receiver);
    if (!hadKeyboard(*hidden))
        return false;
    if (QWindow* next = nextKeyboardWindow(*hidden))
        next->requestActivate();
    return false;
}

bool KeyboardReturn::hadKeyboard(const QWindow& hidden) {
    // Only a window that had the keyboard hands it on: one hidden while the user works elsewhere
    // takes nothing from there. While a popup is up (the file name's completion list), the popup is
    // the focus window, on behalf of the window it was opened over, which may close beneath it.
    const QWindow* focus = QGuiApplication::focusWindow();
    return focus && (focus == &hidden || focus->type() == Qt::Popup);
}

QWindow* KeyboardReturn::nextKeyboardWindow(const QWindow& hidden) {
    // While a modal window is still up, the windows beneath it cannot take keys.
    QWindow* modal = QGuiApplication::modalWindow();
    QWindow* next = modal && modal != &hidden ? modal : hidden.transientParent();
    return next && next != &hidden && next->isVisible() ? next : nullptr;
}

} // namespace desktop
