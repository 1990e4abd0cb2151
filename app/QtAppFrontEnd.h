#pragma once
// The app in the Qt window: the desktop front end, the scanner screen over its window (with the first
// camera, or image files only) and the device's location service over QtPositioning. The window
// exists from construction on; the scanner host it makes must be uninstalled before it goes, which
// AppEnvironment does. GUI (main) thread only.

#include "app/AppFrontEnd.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/scanner/ScannerWidget.h"

namespace scanner {
class QtScannerHost;
}

namespace ferntally {

class QtAppFrontEnd final : public AppFrontEnd {
public:
    // Over the process arguments; `argc` must outlive the front end, as main()'s does.
    QtAppFrontEnd(
        int& argc, char** argv,
        scanner::ScannerWidget::CameraUse cameraUse = scanner::ScannerWidget::CameraUse::FirstAvailable);

    std::unique_ptr<scanner::ScannerHost> makeScannerHost() override;
    std::unique_ptr<location::LocationService> makeLocationService() override;
    void show() override;

    desktop::FrontEnd& frontEnd() { return frontEnd_; }
    // The scanner host made here, while it is installed, or nullptr.
    scanner::QtScannerHost* scannerHost() const { return scannerHost_; }

private:
    desktop::FrontEnd frontEnd_;
    scanner::ScannerWidget::CameraUse cameraUse_;
    scanner::QtScannerHost* scannerHost_ = nullptr;
};

} // namespace ferntally
