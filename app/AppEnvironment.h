#pragma once
// The one start-up of every program that runs the app: the entry point, the start-up benchmark, the
// test fixtures and the benchmark roads. Constructing it binds the main-thread queue to this thread,
// puts the front end (or none), the scanner host, the location service and the service's base address
// in place and registers the app's classes and resources. Destroying it removes them all and resets
// every process-wide object a run leaves behind, so the next environment starts as the first did.
// At most one at a time; main thread only.

#include "platform/location/LocationService.h"
#include "platform/scanner/ScannerHost.h"

#include <memory>
#include <string>

namespace desktop {
class FrontEnd;
}
namespace scanner {
class QtScannerHost;
}

namespace ferntally {

class AppEnvironment {
public:
    struct Options {
        // The scanner host. Without one, the window gets its own scanner screen and a headless app
        // the host that answers nothing.
        std::unique_ptr<scanner::ScannerHost> scannerHost;
        // Whether the window's own scanner screen looks for a camera; without, it opens image files.
        bool scanWithCamera = true;
        // The location service. Without one, the window gets the device's (QtPositioning) and a
        // headless app the service that is not available.
        std::unique_ptr<location::LocationService> locationService;
        // The clocking service's base address; empty keeps the one fixed when the app was built.
        std::string serviceBase;
    };

    // Headless: no front end. The caller drains the main-thread queue itself (ui::HeadlessDriver);
    // while the main thread waits for a request, the queue keeps moving, as it does in the window.
    explicit AppEnvironment(Options options);
    // With the Qt window, over the process arguments (`argc` must outlive the environment).
    AppEnvironment(Options options, int& argc, char** argv);
    ~AppEnvironment();
    AppEnvironment(const AppEnvironment&) = delete;
    AppEnvironment& operator=(const AppEnvironment&) = delete;

    // Launches the app with its delegate and shows the window, if any. Answers the launch handler's
    // answer; throws ui::StoryboardError when the storyboard does not match the registered classes.
    bool launch();
    // The entry point's launch: launches, then runs the window's loop until the app quits. Answers
    // the exit code, 1 when the storyboard does not match.
    int run();

    // Headless only: whether a request made on the main thread lets the queue move meanwhile (true,
    // as from the start) or runs inline.
    void setQueueMovesDuringWaits(bool moves);

    // The front end, or nullptr when headless.
    desktop::FrontEnd* frontEnd() const { return frontEnd_.get(); }
    // The window's own scanner host while it is installed, or nullptr when the options gave one.
    scanner::QtScannerHost* windowScanner() const { return windowScanner_; }

private:
    void install(Options options);
    static void resetProcessState();

    int argc_ = 0;
    char** argv_ = nullptr;
    std::unique_ptr<desktop::FrontEnd> frontEnd_;
    scanner::QtScannerHost* windowScanner_ = nullptr;
};

} // namespace ferntally
