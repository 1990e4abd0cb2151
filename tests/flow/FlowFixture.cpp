/*
 * Implements the fixture. SetUp seeds a local clocking service from kSeed, starts it on a free
 * port, and launches the app against it with a scripted scanner and a scripted location service.
 * It keeps raw pointers to both scripted services so tests can script them after the app takes
 * ownership. TearDown waits for idle, then frees the app before the service it talks to. The
 * helpers wait on the worker pool and the main queue together, chain scans into the next screen,
 * and read the shared event log from a mark.
 */
#include "FlowFixture.h"

#include "platform/task/WorkerPool.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MainQueue.h"
#include "resources/Texts.h"
#include "screens/PartTwoController.h"
#include "screens/ViewController.h"
#include "tools/clocking-service/ClockingStore.h"

#include <chrono>

using namespace std::chrono_literals;

namespace flow {

// ACC-1 has three codes, with WORK twice, and ACC-EMPTY has none. The operators' statuses include
// a lower-case and a space-led variant besides ACTIVE and BLOCKED. One clocking is open, for OP-2
// on ACC-1.
const char* const kSeed = R"({
  "accounts": [
    {"number": "ACC-1", "codes": [
      {"code": "WORK", "description": "Regular work"},
      {"code": "TRAVEL", "description": "Travel time"},
      {"code": "WORK", "description": "Second entry with the same code"}]},
    {"number": "ACC-EMPTY", "codes": []}
  ],
  "operators": [
    {"code": "OP-1", "name": "Alex Morgan", "status": "ACTIVE", "id": "1"},
    {"code": "OP-2", "name": "Sam Rivera", "status": "ACTIVE", "id": "2"},
    {"code": "OP-3", "name": "Jo Baker", "status": "BLOCKED", "id": "3"},
    {"code": "OP-4", "name": "Lee Case", "status": "active", "id": "4"},
    {"code": "OP-5", "name": "Kim Space", "status": " ACTIVE", "id": "5"}
  ],
  "openClockings": [
    {"account": "ACC-1", "operator": "OP-2", "code": "TRAVEL", "minutesAgo": 90}
  ]
})";

void FlowTest::SetUp() {
    server = std::make_unique<clocking::ClockingServer>(clocking::ClockingStore::fromSeed(kSeed));
    // Port 0 lets the service pick a free port. baseAddress then carries that port to the app.
    ASSERT_TRUE(server->start(0));

    auto host = std::make_unique<scanner::ScriptedScannerHost>();
    // The raw pointer is taken before the unique_ptr is moved into the app's options, and it stays
    // valid while the app lives.
    scannerHost = host.get();
    auto position = std::make_unique<location::ScriptedLocationService>(
        location::ScriptedLocationService::Script{.lastKnown = somewhere()});
    locationService = position.get();
    environment = std::make_unique<ferntally::AppEnvironment>(ferntally::AppEnvironment::Options{
        .scannerHost = std::move(host),
        .locationService = std::move(position),
        .serviceBase = server->baseAddress(),
    });
    ASSERT_TRUE(environment->launch());
}

void FlowTest::TearDown() {
    // Pending work must end before the app is freed, and the app is freed before the service its
    // requests go to.
    waitUntilIdle();
    environment.reset();
    server.reset();
}

void FlowTest::waitUntilIdle() {
    // The pool and the main queue must both be empty at the same check. Otherwise the run fails
    // after 30 seconds.
    ASSERT_TRUE(
        driver.runUntil([] { return task::WorkerPool::isIdle() && ui::MainQueue::pendingCount() == 0; }, 30s))
        << "background work did not end";
    driver.drain();
}

void FlowTest::scanWith(ui::Button* scanButton, scanner::ScriptedScannerHost::Answer answer) {
    // The answer is queued before the tap, so the scan the tap starts finds it.
    scannerHost->push(std::move(answer));
    driver.tap(scanButton);
    waitUntilIdle();
}

void FlowTest::openOperatorScreen(const std::string& account) {
    scanWith(driver.topAs<ferntally::ViewController>().btnStart, scanner::ScriptedScannerHost::text(account));
    // A failed ASSERT returns only from this helper, so callers should not rely on being on the
    // operator screen afterwards.
    ASSERT_EQ(driver.top().className(), "PartTwoController");
}

void FlowTest::confirmOperator(const std::string& operatorCode) {
    scanWith(driver.topAs<ferntally::PartTwoController>().btnStartScan,
             scanner::ScriptedScannerHost::text(operatorCode));
    ASSERT_NE(driver.alert(), nullptr);
    ASSERT_EQ(driver.alert()->title(), texts::kConfirmationTitle);
    driver.pressAlertButton("Yes");
    waitUntilIdle();
}

std::vector<std::string> FlowTest::log() const {
    return ui::EventLog::shared().lines();
}

void FlowTest::markLog() {
    // Records how many events the log holds so far.
    mark_ = ui::EventLog::shared().events().size();
}

std::vector<std::string> FlowTest::logSinceMark() const {
    auto lines = log();
    // The mark is clamped to the line count, so a log shorter than the mark gives an empty list
    // instead of a start past the end.
    return {lines.begin() + static_cast<long>(std::min(mark_, lines.size())), lines.end()};
}

} // namespace flow
