#pragma once
// The whole app in-process and headless, driven through clockings as a person would: the real HTTP
// client against the local clocking service on a free port, a scripted scanner that answers at once
// and a scripted location service that knows a last position. Every wait is for a step the app
// posts, so the driver adds no polling delay to what it times. One road per process; main thread.

#include "app/AppEnvironment.h"
#include "testing/HeadlessDriver.h"
#include "testing/ScriptedScannerHost.h"
#include "tools/clocking-service/ClockingServer.h"

#include <functional>
#include <memory>
#include <string>

namespace road {

class HeadlessRoad {
public:
    enum class Kind { ClockIn, ClockOut };

    HeadlessRoad();
    ~HeadlessRoad();
    HeadlessRoad(const HeadlessRoad&) = delete;
    HeadlessRoad& operator=(const HeadlessRoad&) = delete;

    // From the home screen's first scan to the save alert: a clock-in when the operator has no open
    // clocking, else a clock-out. Throws std::runtime_error when the road goes anywhere else.
    Kind clockToSaveAlert();
    // Presses OK on the save alert, which opens a new home screen, and replaces the scripted scanner
    // and location service with fresh ones, so that their records of calls do not grow.
    void closeSaveAlert();

    // With the host (the default, as the window does it), a request made on the main thread runs on a
    // helper thread while the main-thread queue keeps moving; without it, the request runs inline.
    void setBlockingWaitHost(bool installed);

    clocking::ClockingServer& server() const { return *server_; }
    std::size_t screenCount() const;

private:
    void scan(ui::Button* button, const std::string& code);
    void installFakes();
    void waitFor(const std::function<bool()>& done, const char* what) const;
    void waitForTop(const char* className) const;
    void waitForAlert(std::string_view title) const;

    ui::HeadlessDriver driver_;
    std::unique_ptr<clocking::ClockingServer> server_;
    std::unique_ptr<ferntally::AppEnvironment> environment_;
    scanner::ScriptedScannerHost* scanner_ = nullptr;
};

} // namespace road
