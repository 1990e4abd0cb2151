#pragma once
// Draws one screen: each of its views in storyboard order, styled by the view's style hint, in a
// column that scrolls when the window is too short. Buttons at the end of the column sit at the
// bottom of the window, within reach of a thumb. A ScreenView exists only while its screen is on
// top; the screen's state lives in the screen, so releasing the widgets loses nothing. GUI thread only.

#include <QScrollArea>

#include <unordered_map>

namespace ui {
class View;
class ViewController;
} // namespace ui

namespace desktop {

class ScreenView : public QScrollArea {
public:
    ScreenView(ui::ViewController& screen, QWidget* parent);

    const ui::ViewController& screen() const { return screen_; }
    // The widget that draws this view, or nullptr when the view is not on this screen.
    QWidget* widgetFor(const ui::View& view) const;
    // Shows the view's new content.
    void viewChanged(ui::View& view);

private:
    QWidget* makeWidget(ui::View& view, QWidget* page);

    ui::ViewController& screen_;
    std::unordered_map<const ui::View*, QWidget*> widgets_;
};

} // namespace desktop
