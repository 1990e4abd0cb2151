/*
 * Runs a seeded local clocking service on a free port, a headless AppEnvironment pointed at it,
 * and scripted scanner and location fakes. clockToSaveAlert drives one clocking by queuing scans,
 * tapping buttons and pressing alert buttons, each step waiting through the headless driver for
 * the expected screen or alert. closeSaveAlert returns home and installs fresh fakes, so it
 * follows each clocking before the next. A wait that does not finish within ten seconds throws,
 * naming the top screen and any alert.
 */
#include "HeadlessRoad.h"

#include "RoadSeed.h"

#include "platform/task/WorkerPool.h"
#include "platform/ui/MainQueue.h"
#include "resources/Texts.h"
#include "screens/PartTwoController.h"
#include "screens/SummaryController.h"
#include "screens/SummaryOutController.h"
#include "screens/ViewController.h"
#include "testing/ScriptedLocationService.h"
#include "tools/clocking-service/ClockingStore.h"

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

namespace road {

HeadlessRoad::HeadlessRoad() {
    server_ = std::make_unique<clocking::ClockingServer>(clocking::ClockingStore::fromSeed(kSeed));
    if (!server_->start(0))
        throw std::runtime_error("the local clocking service did not start");
    // No front end is given, so the environment runs headless; installFakes then replaces the
    // scanner host and location service the environment put in place.
    environment_ = std::make_unique<ferntally::AppEnvironment>(
        ferntally::AppEnvironment::Options{.serviceBase = server_->baseAddress()});
    installFakes();
    if (!environment_->launch())
        throw std::runtime_error("the app did not launch");
}

// The environment, declared after the service, goes first, once the work under way has ended.
HeadlessRoad::~HeadlessRoad() {
    // Lets a request still under way end, then drains queued steps, so the environment destroyed
    // next finds idle workers; a timed-out wait is not checked here.
    ui::MainQueue::runUntil([] { return task::WorkerPool::isIdle(); }, 10s);
    ui::MainQueue::runUntilIdle();
}

HeadlessRoad::Kind HeadlessRoad::clockToSaveAlert() {
    scan(driver_.topAs<ferntally::ViewController>().btnStart, kAccount);
    waitForTop("PartTwoController");
    scan(driver_.topAs<ferntally::PartTwoController>().btnStartScan, kOperator);
    waitForAlert(texts::kConfirmationTitle);
    driver_.pressAlertButton("Yes");
    // The fetch leads to the clock-in screen, the clock-out screen or an alert; any of them ends
    // the wait, and an alert then throws.
    waitFor([this] { return driver_.alert() || driver_.top().className() != "PartTwoController"; },
            "the clocking screen");
    if (driver_.alert())
        throw std::runtime_error("the fetch ended in the alert '" + driver_.alert()->message() + "'");

    // A SummaryController on top means no clocking is open: pick the code row and save; otherwise
    // topAs expects the clock-out screen.
    if (auto* clockIn = dynamic_cast<ferntally::SummaryController*>(&driver_.top())) {
        clockIn->pvCodes->userSelectRow(kCodeRow, 0);
        driver_.tap(clockIn->btnSaveIn);
        waitForAlert(texts::kSaveSuccessTitle);
        return Kind::ClockIn;
    }
    driver_.tap(driver_.topAs<ferntally::SummaryOutController>().btnSaveOut);
    waitForAlert(texts::kClockOutTitle);
    driver_.pressAlertButton("Yes");
    waitForAlert(texts::kSaveSuccessTitle);
    return Kind::ClockOut;
}

void HeadlessRoad::closeSaveAlert() {
    driver_.pressAlertButton(texts::kOk);
    waitForTop("ViewController");
    installFakes();
}

void HeadlessRoad::setBlockingWaitHost(bool installed) {
    environment_->setQueueMovesDuringWaits(installed);
}

// Main thread, between clockings: no scan or position query is under way.
void HeadlessRoad::installFakes() {
    auto host = std::make_unique<scanner::ScriptedScannerHost>();
    scanner_ = host.get();
    scanner::ScannerHost::install(std::move(host));
    location::LocationService::setShared(std::make_unique<location::ScriptedLocationService>(
        location::ScriptedLocationService::Script{.lastKnown = location::Position{52.370216, 4.895168}}));
}

std::size_t HeadlessRoad::screenCount() const {
    return driver_.navigation().viewControllers().size();
}

void HeadlessRoad::scan(ui::Button* button, const std::string& code) {
    // The code is queued before the tap, so the scan the button opens is answered at once.
    scanner_->push(scanner::ScriptedScannerHost::text(code));
    driver_.tap(button);
}

void HeadlessRoad::waitFor(const std::function<bool()>& done, const char* what) const {
    if (!driver_.runUntil(done, 10s))
        throw std::runtime_error(
            std::string("waited in vain for ") + what + "; the top screen is a " + driver_.top().className() +
            (driver_.alert()
                 ? ", under the alert '" + driver_.alert()->title() + "': " + driver_.alert()->message()
                 : std::string()));
}

void HeadlessRoad::waitForTop(const char* className) const {
    // An alert over the matching screen does not count, so the wait also needs no alert open.
    waitFor([&] { return driver_.top().className() == className && !driver_.alert(); }, className);
}

void HeadlessRoad::waitForAlert(std::string_view title) const {
    waitFor([this] { return driver_.alert() != nullptr; }, "an alert");
    if (driver_.alert()->title() != title)
        throw std::runtime_error("expected the alert '" + std::string(title) + "', got '" +
                                 driver_.alert()->title() + "': " + driver_.alert()->message());
}

} // namespace road
