#include "app/AppEnvironment.h"

#include "app/AppDelegate.h"
#include "app/AppResources.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/location/QtLocationService.h"
#include "platform/scanner/QtScannerHost.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlockingWait.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MainQueue.h"
#include "screens/SummaryController.h"
#include "service/ServiceEndpoint.h"

#include <chrono>

using namespace std::chrono_literals;

namespace ferntally {

AppEnvironment::AppEnvironment(Options options) {
    install(std::move(options));
    setQueueMovesDuringWaits(true);
}

AppEnvironment::AppEnvironment(Options options, int& argc, char** argv)
    : argc_{argc}, argv_{argv}, frontEnd_{std::make_unique<desktop::FrontEnd>(argc, argv)} {
    if (!options.scannerHost) {
        auto host = std::make_unique<scanner::QtScannerHost>(
            *frontEnd_->window(), options.scanWithCamera ? scanner::ScannerWidget::CameraUse::FirstAvailable
                                                         : scanner::ScannerWidget::CameraUse::None);
        windowScanner_ = host.get();
        options.scannerHost = std::move(host);
    }
    if (!options.locationService)
        options.locationService = location::QtLocationService::createDefault();
    install(std::move(options));
}

// Steps still queued may reach the screens, so they go before the app does.
AppEnvironment::~AppEnvironment() {
    ui::MainQueue::discardPending();
    resetProcessState();
    ui::Application::shutdown();
    ui::BlockingWait::setHost({});
    scanner::ScannerHost::install(nullptr);
    location::LocationService::setShared(nullptr);
    ServiceEndpoint::setBaseAddress({});
    frontEnd_.reset();
}

bool AppEnvironment::launch() {
    if (!ui::Application::launch(AppDelegate::kClassName))
        return false;
    if (frontEnd_)
        frontEnd_->showWindow();
    return true;
}

int AppEnvironment::run() {
    return ui::Application::main(argc_, argv_, nullptr, AppDelegate::kClassName);
}

void AppEnvironment::setQueueMovesDuringWaits(bool moves) {
    if (moves)
        ui::BlockingWait::setHost(
            [](const std::function<bool()>& finished) { ui::MainQueue::runUntil(finished, 60s); });
    else
        ui::BlockingWait::setHost({});
}

void AppEnvironment::install(Options options) {
    ui::MainQueue::bindToCurrentThread();
    resetProcessState();
    scanner::ScannerHost::install(std::move(options.scannerHost));
    location::LocationService::setShared(std::move(options.locationService));
    ServiceEndpoint::setBaseAddress(std::move(options.serviceBase));
    prepareApp();
}

// What a run leaves on screen, in the log and in the screens' shared state.
void AppEnvironment::resetProcessState() {
    ui::AlertView::dismissAllForTesting();
    ui::Dialogs::hideLoading();
    ui::EventLog::shared().clear();
    SummaryController::SelectedCode.reset();
}

} // namespace ferntally
