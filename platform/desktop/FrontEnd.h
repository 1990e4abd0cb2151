#pragma once
// The Qt front end of the platform's user interface. Constructed in main() before the app launches,
// it installs itself everywhere the ui layer expects a host: Qt's event loop drains the main-thread
// queue and is the app's run loop; blocking waits keep the window painted and drop input; every
// event of the ui event log redraws what changed; application state changes reach the delegate.
// The window shows the top screen of the navigation stack, the oldest alert and the loading
// indicator. There is at most one FrontEnd at a time. GUI (main) thread only, unless said otherwise.

#include "platform/desktop/AppStateRelay.h"
#include "platform/desktop/InputGate.h"
#include "platform/desktop/KeyboardReturn.h"
#include "platform/desktop/MainQueuePump.h"
#include "platform/ui/EventLog.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

class QApplication;
class QWidget;

namespace desktop {

class PhoneWindow;

class FrontEnd : public ui::Observer {
public:
    // Uses the QApplication that exists, or creates one from the process arguments (then `argc`
    // must outlive the FrontEnd, as main()'s does).
    FrontEnd(int& argc, char** argv);
    ~FrontEnd() override;
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // The live front end, or nullptr.
    static FrontEnd* current();

    QWidget* window() const;
    // The title the desktop shows on the window: the app's name.
    void setWindowTitle(std::string_view title);
    // The part of the window that shows the screen (the whole window: no navigation bar is drawn).
    QWidget* contentArea() const;

    // A full-window widget over the screen, e.g. the scanner. The window takes ownership; input
    // goes only to it (and to an alert above it) while it is visible. Showing another replaces it.
    // A component that cannot see the FrontEnd may instead make its widget a child of window() and
    // show it: the window takes it as the overlay widget just the same.
    void showOverlayWidget(QWidget* widget);
    // Hides the overlay widget and deletes it once control is back in the event loop, so a widget
    // may remove itself from its own click handler.
    void removeOverlayWidget();
    QWidget* overlayWidget() const;

    // Shows the window with the app's current state (top screen, oldest alert, indicator).
    void showWindow();
    // The app's run loop: shows the window and runs Qt's event loop until the app quits.
    int exec();

    // Saves a PNG of the window after processing pending layout and paint (user input excluded).
    bool grabPng(const QString& path);

    // The widget that draws a view of the top screen, or nullptr.
    QWidget* widgetFor(const ui::View& view) const;
    // Whether user input is dropped now: during a blocking wait or while the indicator is up.
    bool inputBlocked() const;

    void eventLogged(const ui::Event& event) override;
    void viewChanged(ui::View& view) override;

private:
    void waitBlocking(const std::function<bool()>& finished);
    void syncScreen(bool force);
    void syncAlert();
    void syncLoading();

    std::unique_ptr<QApplication> ownedApplication_;
    QObject context_;
    std::unique_ptr<PhoneWindow> window_;
    InputGate gate_;
    KeyboardReturn keyboardReturn_;
    MainQueuePump pump_;
    AppStateRelay relay_;
    int blockingDepth_ = 0;
};

} // namespace desktop
