#pragma once
// Decides, for every user input event in the application, whether it may pass. Input is dropped,
// not deferred, while `blocked` answers true (a blocking wait or the loading indicator): a tap
// made then is gone, and is never replayed once the block lifts. Otherwise, while `front` names a
// modal layer, only that layer and its children get input within its window; other windows (a file
// dialog) take their own input. GUI thread only.

#include <QObject>

#include <functional>

class QWidget;

namespace desktop {

class InputGate : public QObject {
public:
    InputGate(std::function<bool()> blocked, std::function<QWidget*()> front);

    static bool isUserInput(const QEvent& event);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    std::function<bool()> blocked_;
    std::function<QWidget*()> front_;
};

} // namespace desktop
