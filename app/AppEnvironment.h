#pragma once
// The one start-up of every program that runs the app: the entry point, the start-up benchmark, the
// test fixtures and the benchmark roads. Constructing it binds the main-thread queue to this thread,
// puts the front end (or none), the scanner host, the location service and the service's base address
// in place and registers the app's classes and resources. Destroying it removes them all, the front
// end last, and resets every process-wide object a run leaves behind, so the next environment starts
// as the first did. It first answers every wait (an open scanner, a position query) with nothing and
// lets the work under way end; work that outlasts a request's own limits ends the process at once
// instead, so that nothing it can still reach is freed. At most one at a time; main thread only.

#include "app/AppFrontEnd.h"
#include "platform/location/LocationService.h"
#include "platform/scanner/ScannerHost.h"

#include <memory>
#include <string>

namespace ferntally {

class AppEnvironment {
public:
    struct Options {
        // The window (QtAppFrontEnd), or none: headless, the caller drains the main-thread queue
        // itself (ui::HeadlessDriver), and while the main thread waits for a request the queue keeps
        // moving, as it does in the window.
        std::unique_ptr<AppFrontEnd> frontEnd;
        // The scanner host and the location service; where none is given, the front end's own, and
        // headless the platform's empty ones (no scan, no position).
        std::unique_ptr<scanner::ScannerHost> scannerHost;
        std::unique_ptr<location::LocationService> locationService;
        // The clocking service's base address; empty keeps the one fixed when the app was built.
        std::string serviceBase;
    };

    explicit AppEnvironment(Options options);
    ~AppEnvironment();
    AppEnvironment(const AppEnvironment&) = delete;
    AppEnvironment& operator=(const AppEnvironment&) = delete;

    // Launches the app with its delegate and shows the front end, if any. Answers the launch
    // handler's answer; throws ui::StoryboardError when the storyboard does not match the classes.
    bool launch();
    // The entry point's launch: launches, then runs the front end's loop until the app quits.
    // Answers the exit code, 1 when the storyboard does not match.
    int run();

    // Headless only: whether a request made on the main thread lets the queue move meanwhile (true,
    // as from the start) or runs inline.
    void setQueueMovesDuringWaits(bool moves);

private:
    static void resetProcessState();

    std::unique_ptr<AppFrontEnd> frontEnd_;
};

} // namespace ferntally
