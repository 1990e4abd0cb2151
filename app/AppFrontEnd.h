#pragma once
// What shows the app and runs its loop: the seam through which AppEnvironment installs a front end
// without knowing it, so that a headless program (the tests, the benchmark roads) links no window.
// A front end offers the device's own scanner host and location service, which the environment
// installs where its options give none. Main thread only.

#include "platform/location/LocationService.h"
#include "platform/scanner/ScannerHost.h"

#include <memory>

namespace ferntally {

class AppFrontEnd {
public:
    virtual ~AppFrontEnd() = default;

    // The device's services that belong with this front end; each is made at most once.
    virtual std::unique_ptr<scanner::ScannerHost> makeScannerHost() = 0;
    virtual std::unique_ptr<location::LocationService> makeLocationService() = 0;
    // Shows the launched app's current state.
    virtual void show() = 0;
};

} // namespace ferntally
