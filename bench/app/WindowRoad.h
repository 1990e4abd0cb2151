#pragma once
// The whole app in the Qt window (offscreen where QT_QPA_PLATFORM says so), driven through clockings
// as a person would: badges opened as images in the scanner screen, buttons and list rows clicked,
// against the local clocking service on a free port and a scripted location service that knows a
// last position. One road per process; GUI (main) thread only.

#include "app/AppEnvironment.h"
#include "tools/clocking-service/ClockingServer.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QPushButton;

namespace desktop {
class FrontEnd;
}
namespace scanner {
class QtScannerHost;
}

namespace road {

class WindowRoad {
public:
    // `badgeFolder` receives the badge images the scans open; it must exist.
    WindowRoad(int& argc, char** argv, std::filesystem::path badgeFolder);
    ~WindowRoad();
    WindowRoad(const WindowRoad&) = delete;
    WindowRoad& operator=(const WindowRoad&) = delete;

    // From the first scan to the save alert, then OK back to a new home screen; a clock-in or a
    // clock-out as the fetch decides. Throws std::runtime_error when the road goes anywhere else.
    void clockOnce();
    // Runs Qt's loop until the main-thread queue, the workers and the posted deletions are done.
    void settle();

    clocking::ClockingServer& server() const { return *server_; }

private:
    void scanBadge(const char* scanButton, const std::string& code);
    void clickAlertButton(const QString& title);
    void click(QPushButton* button, const char* what);
    QPushButton* button(const char* outlet) const;
    QPushButton* alertButton(const QString& title) const;
    std::string topScreen() const;
    void waitFor(const std::function<bool()>& done, const std::string& what);

    std::filesystem::path badges_;
    std::unique_ptr<clocking::ClockingServer> server_;
    std::unique_ptr<ferntally::AppEnvironment> environment_;
    desktop::FrontEnd* frontEnd_ = nullptr;
    scanner::QtScannerHost* scanner_ = nullptr;
};

} // namespace road
