#pragma once
// Hands the keyboard back when a window of the app that has it is hidden (a box closed, the file
// dialog left): to the modal window still up, else to the window the hidden one belongs to (its
// transient parent), which then puts the keyboard back in the widget that last had it. A window
// manager does this itself; without one (and offscreen) nobody would, and keys would reach no
// window until the user clicked one. GUI thread only.

#include <QObject>

class QWindow;

namespace desktop {

class KeyboardReturn : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    static bool hadKeyboard(const QWindow& hidden);
    static QWindow* nextKeyboardWindow(const QWindow& hidden);
};

} // namespace desktop
