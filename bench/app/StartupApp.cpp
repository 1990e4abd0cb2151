// The app's entry point as it stands, plus a marker line on standard output once the home screen
// has first been painted, after which it quits: the start-up benchmark times processes of it.

#include "FirstPaintMarker.h"

#include "app/AppResources.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/location/QtLocationService.h"
#include "platform/scanner/QtScannerHost.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"

int main(int argc, char** argv) {
    desktop::FrontEnd frontEnd(argc, argv);
    road::FirstPaintMarker marker(*frontEnd.window());
    scanner::ScannerHost::install(std::make_unique<scanner::QtScannerHost>(*frontEnd.window()));
    location::LocationService::setShared(location::QtLocationService::createDefault());

    ferntally::prepareApp();

    const int exitCode = ui::Application::main(argc, argv, nullptr, "AppDelegate");

    scanner::ScannerHost::install(nullptr);
    location::LocationService::setShared(nullptr);
    return exitCode;
}
