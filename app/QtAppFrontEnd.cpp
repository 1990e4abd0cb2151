/*
 * Wraps the desktop front end: titles its window, makes a scanner host over that window with the
 * chosen camera use and the default Qt location service, and shows the window.
 */
#include "app/QtAppFrontEnd.h"

#include "platform/location/QtLocationService.h"
#include "platform/scanner/QtScannerHost.h"
#include "resources/Texts.h"

namespace ferntally {

QtAppFrontEnd::QtAppFrontEnd(int& argc, char** argv, scanner::ScannerWidget::CameraUse cameraUse)
    : frontEnd_{argc, argv}, cameraUse_{cameraUse} {
    frontEnd_.setWindowTitle(texts::kAppName);
}

std::unique_ptr<scanner::ScannerHost> QtAppFrontEnd::makeScannerHost() {
    auto host = std::make_unique<scanner::QtScannerHost>(*frontEnd_.window(), cameraUse_);
    // Ownership passes to the caller; only this raw pointer stays here for scannerHost().
    scannerHost_ = host.get();
    return host;
}

std::unique_ptr<location::LocationService> QtAppFrontEnd::makeLocationService() {
    return location::QtLocationService::createDefault();
}

void QtAppFrontEnd::show() {
    frontEnd_.showWindow();
}

} // namespace ferntally
