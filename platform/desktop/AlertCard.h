#pragma once
// The card of one alert: its title, its message (scrolling when it is longer than the window
// allows) and its buttons, the cancel button first. Texts are shown as plain text, never as markup,
// since messages may carry a service's response body. GUI thread only.

#include <QWidget>

#include <functional>

class QTextEdit;
class QLabel;

namespace ui {
class AlertView;
}

namespace desktop {

class AlertCard : public QWidget {
public:
    // `press` receives the index of the pressed button, as the alert numbers its buttons.
    AlertCard(const ui::AlertView& alert, std::function<void(long index)> press);

    // Gives the message the height it needs within the card's width and the window's height.
    void fit(int width, int maxHeight);

private:
    QWidget* makeButtons(const ui::AlertView& alert);
    // The message's height when laid out this wide.
    int messageHeight(int width) const;

    std::function<void(long)> press_;
    QLabel* title_;
    QTextEdit* message_;
    QWidget* buttons_;
};

} // namespace desktop
