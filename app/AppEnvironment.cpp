#include "app/AppEnvironment.h"

#include "app/AppDelegate.h"
#include "app/AppResources.h"
#include "platform/diagnostics/DiagnosticLog.h"
#include "platform/task/WorkerPool.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlockingWait.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MainQueue.h"
#include "screens/SummaryController.h"
#include "service/ServiceEndpoint.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace std::chrono_literals;

namespace ferntally {
namespace {

// Longer than any request together with the position query before it: how long the main thread may
// wait for a request it made.
constexpr auto kLongestWait = 60s;

// How long the work still under way when the app ends may take beyond a request's own limit.
constexpr auto kShutdownMargin = 5s;

// Work is still under way and may yet reach the screens and the process state, so none of it may be
// freed or reset: the process ends here, at once, instead.
[[noreturn]] void leaveWithWorkUnderWay() {
    diagnostics::DiagnosticLog::write(std::make_exception_ptr(
        std::runtime_error("work still under way at exit; leaving without freeing it")));
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

AppEnvironment::AppEnvironment(Options options) : frontEnd_{std::move(options.frontEnd)} {
    ui::MainQueue::bindToCurrentThread();
    resetProcessState();
    if (frontEnd_ && !options.scannerHost)
        options.scannerHost = frontEnd_->makeScannerHost();
    if (frontEnd_ && !options.locationService)
        options.locationService = frontEnd_->makeLocationService();
    scanner::ScannerHost::install(std::move(options.scannerHost));
    location::LocationService::setShared(std::move(options.locationService));
    ServiceEndpoint::setBaseAddress(std::move(options.serviceBase));
    if (!frontEnd_)
        setQueueMovesDuringWaits(true);
    prepareApp();
}

// A scan or request still under way reaches its screen and reads the base address from a worker, so
// it ends before either goes. Nothing here waits on Qt's event loop, which has stopped: removing the
// scanner host closes an open scanner screen, which answers its scan with nothing; shutting the
// location service down answers a waiting position query with nothing; and the queue runs until
// the workers are idle: every task has ended, which a request still under way does within its own
// limits, and every call a worker made has returned, a post and its wake of the window included.
// Steps still queued may reach the screens, so they go before the app does; the services may hold on
// to the front end's window, so they go before it does. The front end goes last: removing its wake
// hook waits for any other thread still inside it.
AppEnvironment::~AppEnvironment() {
    scanner::ScannerHost::install(nullptr);
    location::LocationService::shared().shutDown();
    if (!ui::MainQueue::runUntil([] { return task::WorkerPool::isIdle(); },
                                 ServiceEndpoint::limits().totalTimeout + kShutdownMargin))
        leaveWithWorkUnderWay();
    ui::MainQueue::discardPending();
    resetProcessState();
    ui::Application::shutdown();
    ui::BlockingWait::setHost({});
    location::LocationService::setShared(nullptr);
    ServiceEndpoint::setBaseAddress({});
    frontEnd_.reset();
}

bool AppEnvironment::launch() {
    if (!ui::Application::launch(AppDelegate::kClassName))
        return false;
    if (frontEnd_)
        frontEnd_->show();
    return true;
}

// The platform's entry call takes the process arguments but needs none of them: the front end
// already has them.
int AppEnvironment::run() {
    return ui::Application::main(0, nullptr, nullptr, AppDelegate::kClassName);
}

void AppEnvironment::setQueueMovesDuringWaits(bool moves) {
    if (moves)
        ui::BlockingWait::setHost(
            [](const std::function<bool()>& finished) { ui::MainQueue::runUntil(finished, kLongestWait); });
    else
        ui::BlockingWait::setHost({});
}

// What a run leaves on screen, in the log and in the screens' shared state.
void AppEnvironment::resetProcessState() {
    ui::AlertView::dismissAllForTesting();
    ui::Dialogs::hideLoading();
    ui::EventLog::shared().clear();
    SummaryController::SelectedCode.reset();
}

} // namespace ferntally
