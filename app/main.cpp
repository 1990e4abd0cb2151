// The process entry point: puts the Qt front end and the device's scanner and location services in
// place of the phone's, registers the app's classes and resources, and starts the application loop
// with AppDelegate as its delegate.

#include "platform/desktop/FrontEnd.h"
#include "platform/location/QtLocationService.h"
#include "platform/scanner/QtScannerHost.h"
#include "platform/ui/Application.h"
#include "resources/Texts.h"
#include "screens/ScreenClasses.h"

int main(int argc, char** argv) {
    desktop::FrontEnd frontEnd(argc, argv);
    frontEnd.setWindowTitle(texts::kAppName);
    scanner::ScannerHost::install(std::make_unique<scanner::QtScannerHost>(*frontEnd.window()));
    location::LocationService::setShared(location::QtLocationService::createDefault());

    ferntally::prepareApp();

    const int exitCode = ui::Application::main(argc, argv, nullptr, "AppDelegate");

    scanner::ScannerHost::install(nullptr);
    location::LocationService::setShared(nullptr);
    return exitCode;
}
