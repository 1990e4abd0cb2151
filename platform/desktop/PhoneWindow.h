#pragma once
// The phone-portrait window. From bottom to top it stacks: the content area with the top screen's
// page, an optional full-window overlay widget (the scanner), the loading indicator and the alerts.
// Only the top screen has widgets: showing another screen releases the previous screen's page.
// GUI thread only.

#include <QPointer>
#include <QWidget>

namespace ui {
class ViewController;
}

namespace desktop {

class AlertOverlay;
class LoadingOverlay;
class ScreenView;

class PhoneWindow : public QWidget {
public:
    PhoneWindow();

    QWidget* contentArea() const { return content_; }
    ScreenView* screenView() const { return screen_; }
    AlertOverlay& alertLayer() const { return *alerts_; }
    LoadingOverlay& loadingLayer() const { return *loading_; }

    // Draws this screen (nullptr: nothing); the page of the screen shown before is released.
    void showScreen(ui::ViewController* screen);

    // Puts a widget over the whole window, above the screen and below the indicator and alerts.
    // The window owns it from now on; a widget shown before is released. A widget that another
    // component makes a child of the window and shows is taken as the overlay widget the same way.
    void showOverlayWidget(QWidget* widget);
    // Hides the overlay widget and releases it once control returns to the event loop.
    void removeOverlayWidget();
    QWidget* overlayWidget() const { return overlay_; }

    // The layer that alone takes input now (an alert, else a visible overlay widget), or nullptr.
    QWidget* inputFront() const;

    // Puts the layers back in order: indicator and alerts above the overlay widget, it above the screen.
    void restack();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void adoptOverlay(QWidget* widget);

    QWidget* content_;
    ScreenView* screen_ = nullptr;
    QPointer<QWidget> overlay_;
    LoadingOverlay* loading_;
    AlertOverlay* alerts_;
};

} // namespace desktop
