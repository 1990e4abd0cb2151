/*
 * Covers the home screen's scan and account lookup, and the app's shutdown. A table of HomeCase
 * values plays one scan each, with or without a position and with an optional service fault. It
 * compares the whole event log, the top screen and the number of requests. Other tests check what
 * the operator screen receives and which position the lookup sends. Others check that quitting
 * neither waits for a slow fix nor leaves a posted step queued, and that a failed lookup leaves
 * nothing behind. The last checks that a covered operator screen is freed only after its late scan
 * or check has been answered.
 */
#include "FlowFixture.h"
#include "LogLines.h"

#include "model/RecordReader.h"
#include "platform/task/WorkerPool.h"
#include "platform/ui/MainQueue.h"
#include "screens/PartTwoController.h"
#include "screens/ViewController.h"
#include "tests/Hold.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <future>

using namespace std::chrono_literals;
using ferntally::PartTwoController;
using ferntally::ViewController;
using scanner::ScriptedScannerHost;

namespace flow {
namespace {

// One scan of the home screen: the scripted scanner answer, whether a position is available, an
// optional fault for the next request, the log expected after the scanner lines, the class
// expected on top, and the requests expected.
struct HomeCase {
    const char* name;
    ScriptedScannerHost::Answer scan;
    bool hasPosition;
    std::optional<clocking::Fault> fault;
    std::vector<std::string> expectedLog; // after the scanner closed
    const char* screenAfterwards;
    std::size_t lookupRequests;
};

class HomeOutcomeTest : public FlowTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HomeOutcomeTest, OnePressOfTheScanButtonShowsTheseStepsInThisOrder) {
    const HomeCase& c = GetParam();
    // Without a position, the location service is scripted as unavailable, with no last known fix.
    if (!c.hasPosition)
        locationService->setScript({.lastKnown = std::nullopt, .available = false});
    if (c.fault)
        server->failNext(*c.fault);

    scanWith(driver.topAs<ViewController>().btnStart, c.scan);

    // Every case begins with the scanner shown, then closed with or without a result depending on
    // whether the answer holds text. An empty text still counts as a result, so EmptyText logs
    // closed-with-result followed by the nothing-scanned notice.
    std::vector<std::string> expected{kScannerShown,
                                      c.scan.text ? kScannerClosedWithResult : kScannerClosedWithNothing};
    expected.insert(expected.end(), c.expectedLog.begin(), c.expectedLog.end());
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(driver.top().className(), c.screenAfterwards);
    EXPECT_EQ(requestCount(), c.lookupRequests);
}

// The two log lines of moving to the operator screen: the bar is hidden, then the screen is
// pushed.
const std::vector<std::string> kPushOperatorScreen{kBarHidden, pushed("PartTwoController")};

// Concatenates the parts in order into one list of log lines.
std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The order of notices is part of the contract. The no-position error comes between loading shown
// and hidden. The no-codes notice also comes before hidden. The errors of a failed, unknown or
// unreadable lookup come only after the indicator is hidden.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, HomeOutcomeTest,
    ::testing::Values(
        HomeCase{"NothingScanned",
                 ScriptedScannerHost::nothing(),
                 true,
                 {},
                 {kNothingScanned},
                 "ViewController",
                 0},
        HomeCase{
            "EmptyText", ScriptedScannerHost::text(""), true, {}, {kNothingScanned}, "ViewController", 0},
        HomeCase{"CodesFound",
                 ScriptedScannerHost::text("ACC-1"),
                 true,
                 {},
                 join({{loadingShown(texts::kLookupProgress), kLoadingHidden}, kPushOperatorScreen}),
                 "PartTwoController",
                 1},
        HomeCase{"CodesFoundWithoutPosition",
                 ScriptedScannerHost::text("ACC-1"),
                 false,
                 {},
                 join({{loadingShown(texts::kLookupProgress), errorAlert(texts::kNoPositionMessage),
                        kLoadingHidden},
                       kPushOperatorScreen}),
                 "PartTwoController",
                 1},
        HomeCase{"NoCodes",
                 ScriptedScannerHost::text("ACC-EMPTY"),
                 true,
                 {},
                 {loadingShown(texts::kLookupProgress),
                  alertShown(texts::kNothingScannedTitle, texts::kNoCodesMessage), kLoadingHidden},
                 "ViewController",
                 1},
        HomeCase{"NoCodesWithoutPosition",
                 ScriptedScannerHost::text("ACC-EMPTY"),
                 false,
                 {},
                 {loadingShown(texts::kLookupProgress), errorAlert(texts::kNoPositionMessage),
                  alertShown(texts::kNothingScannedTitle, texts::kNoCodesMessage), kLoadingHidden},
                 "ViewController",
                 1},
        HomeCase{"RequestFailed",
                 ScriptedScannerHost::text("ACC-1"),
                 true,
                 clocking::Fault::answer(500, "<html><body>Service down</body></html>", "text/html"),
                 {loadingShown(texts::kLookupProgress), kLoadingHidden,
                  errorAlert("<html><body>Service down</body></html>")},
                 "ViewController",
                 1},
        HomeCase{
            "UnknownAccount",
            ScriptedScannerHost::text("ACC-404"),
            true,
            {},
            {loadingShown(texts::kLookupProgress), kLoadingHidden, errorAlert("This account is not known.")},
            "ViewController",
            1},
        HomeCase{"UnreadableAnswer",
                 ScriptedScannerHost::text("ACC-1"),
                 true,
                 clocking::Fault::answer(200, "<html>not json</html>", "text/html"),
                 {loadingShown(texts::kLookupProgress), kLoadingHidden, errorAlert(texts::kUnreadableAnswer)},
                 "ViewController",
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, TheOperatorScreenReceivesTheAccountNumberAndTheCodesAndNothingElse) {
    openOperatorScreen("ACC-1");
    auto& operatorScreen = driver.topAs<PartTwoController>();
    // Only the account and the codes are set. The other keys are null, or absent, because
    // operator[] on a missing key yields null.
    const auto json = nlohmann::json::parse(operatorScreen.Json);
    EXPECT_EQ(json["accountNumber"], "ACC-1");
    ASSERT_TRUE(json["codes"].is_array());
    // All three seeded codes arrive in seed order, with the duplicate WORK kept.
    EXPECT_EQ(json["codes"].size(), 3u);
    EXPECT_EQ(json["codes"][2]["description"], "Second entry with the same code");
    for (const char* key : {"operatorNumber", "operatorName", "currentRecord"})
        EXPECT_TRUE(json[key].is_null()) << key;
    EXPECT_EQ(operatorScreen.clockSession.AccountNumber, "ACC-1");
}

TEST_F(FlowTest, TheLookupCarriesThePositionItWaitedFor) {
    location::Position fix{-33.8688, 151.2093, 90.0, 10.0};
    // There is no last known position, so the lookup waits 300 ms for the fix and must send its
    // latitude and longitude.
    locationService->setScript({.lastKnown = std::nullopt, .fix = fix, .fixDelay = 300ms});
    openOperatorScreen("ACC-1");
    ASSERT_EQ(requestCount(), 1u);
    const auto query = requests()[0].query;
    // The query holds the code, then lat, then lon, with the numbers written as given.
    EXPECT_EQ(query, (std::vector<std::pair<std::string, std::string>>{
                         {"code", "ACC-1"}, {"lat", "-33.8688"}, {"lon", "151.2093"}}));
}

// Quitting while the lookup waits for a fix answers the query with no position at once: the app ends
// within seconds rather than at the fix's time-out, once the lookup it let go has ended.
TEST_F(FlowTest, QuittingWhileThePositionQueryWaitsEndsWithoutWaitingForTheFix) {
    // The fix is delayed by 15 s. The test waits only until the fix has been asked for, then frees
    // the app.
    locationService->setScript({.lastKnown = std::nullopt, .fix = somewhere(), .fixDelay = 15s});
    scannerHost->push(ScriptedScannerHost::text("ACC-1"));
    driver.tap(driver.topAs<ViewController>().btnStart);
    ASSERT_TRUE(driver.runUntil([&] { return !locationService->fixRequests().empty(); }));

    const auto start = std::chrono::steady_clock::now();
    environment.reset();
    // Freeing the app must take under 5 s, well short of the 15 s delay.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    ASSERT_EQ(requestCount(), 1u);
    // The lookup is still sent, with lat 0, the value used when no position is known.
    EXPECT_EQ(requests()[0].query[1], (std::pair<std::string, std::string>{"lat", "0"}));
}

// The shutdown looks at the queue for the last time once the pool is idle, so a step that a no-jobs
// callback posts (as the release sweep's does) is queued by then, and run or dropped before the app is
// freed, never left for later. The callback is held just before it posts, until the app is freed (the fault,
// which lets it go at once) or for a while.
TEST_F(FlowTest, AStepThatANoJobsCallbackPostsWhileTheAppQuitsIsNeverLeftInTheQueue) {
    Hold jobEnds;
    Hold appFreed;
    std::promise<void> inside;
    std::atomic<bool> appFreedBeforePost{false};
    std::promise<void> posted;
    // This job keeps the pool busy, so whenNoJobs runs its callback only after jobEnds is let go.
    task::WorkerPool::post([&] { jobEnds.wait(10s); });
    task::WorkerPool::whenNoJobs([&] {
        inside.set_value();
        // Hold::wait's result is kept. True would mean appFreed was let go, so the app was freed
        // before the callback posted its step.
        appFreedBeforePost = appFreed.wait(300ms);
        ui::MainQueue::post([] {});
        posted.set_value();
    });
    // Ending the job makes the pool idle, which runs the no-jobs callback, and the test waits
    // until it is inside.
    jobEnds.letGo();
    ASSERT_EQ(inside.get_future().wait_for(10s), std::future_status::ready);

    // Freeing the app must wait for the running callback to post its step. appFreed is let go only
    // afterwards, so the callback's 300 ms wait should run out.
    environment.reset();
    appFreed.letGo();
    ASSERT_EQ(posted.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(appFreedBeforePost) << "the app was freed while a no-jobs callback was still running";
    // The posted step must have been run or dropped during shutdown, so nothing is left pending.
    EXPECT_EQ(ui::MainQueue::pendingCount(), 0u) << "a step was left in the queue after the app was freed";
}

TEST_F(FlowTest, WithoutAPositionTheLookupSendsZeroAndZero) {
    // The location service exists but is turned off, so the lookup goes out with 0 for both lat
    // and lon.
    locationService->setScript({.lastKnown = std::nullopt, .available = true, .enabled = false});
    openOperatorScreen("ACC-1");
    ASSERT_EQ(requestCount(), 1u);
    EXPECT_EQ(requests()[0].query[1], (std::pair<std::string, std::string>{"lat", "0"}));
    EXPECT_EQ(requests()[0].query[2], (std::pair<std::string, std::string>{"lon", "0"}));
}

TEST_F(FlowTest, ASecondScanAfterAFailedOneIsJudgedOnlyByTheNewLookup) {
    auto& home = driver.topAs<ViewController>();
    // ACC-EMPTY produces the no-codes notice, which leaves CodesFound false and the session's
    // codes an empty list.
    scanWith(home.btnStart, ScriptedScannerHost::text("ACC-EMPTY"));
    driver.pressAlertButton(texts::kOk);
    EXPECT_FALSE(home.CodesFound);
    EXPECT_EQ(home.clockSession.Codes, std::vector<ferntally::CodeItem>{});

    // The 503 answers only this lookup. Home must stay on top and not reuse the earlier state.
    server->failNext(clocking::Fault::answer(503, "Busy"));
    scanWith(home.btnStart, ScriptedScannerHost::text("ACC-1"));
    driver.pressAlertButton(texts::kOk);
    EXPECT_EQ(driver.top().className(), "ViewController");

    // With no fault queued, the third scan succeeds and moves to the operator screen.
    scanWith(home.btnStart, ScriptedScannerHost::text("ACC-1"));
    EXPECT_EQ(home.ScannedCode, "ACC-1");
    EXPECT_EQ(driver.top().className(), "PartTwoController");
}

TEST_F(FlowTest, EveryLookupStartsWithNoCodesFound) {
    auto& home = driver.topAs<ViewController>();
    // CodesFound is forced to true to show that LookupAccount clears it at once, before the
    // request has answered.
    home.CodesFound = true;
    server->failNext(clocking::Fault::answer(500, "down"));
    home.LookupAccount("ACC-1");
    EXPECT_FALSE(home.CodesFound);
    // Waits for the failing request and its alert to finish within this test.
    waitUntilIdle();
}

TEST_F(FlowTest, ANewHomeScreenStartsEmpty) {
    openOperatorScreen("ACC-1");
    driver.tap(driver.topAs<PartTwoController>().btnBackToMain);
    auto& home = driver.topAs<ViewController>();
    EXPECT_EQ(home.clockSession, ferntally::ClockSession{});
    EXPECT_FALSE(home.ScannedCode);
    EXPECT_FALSE(home.CodesFound);
    EXPECT_EQ(driver.navigation().viewControllers().size(), 1u);
    // Only the lookup was sent. The back button sends nothing.
    EXPECT_EQ(requestCount(), 1u) << "going back sends nothing";
}

// A screen covered by a new home screen while its scan or its request is still running: it leaves the
// stack at once, but is destroyed only after the late answer has been shown and its alert closed.
struct StillReferred {
    const char* name;
    // How long the scripted scanner takes to answer.
    std::chrono::milliseconds scannerDelay;
    // How long the service delays its answer to the operator check. Zero means no delay is
    // scripted.
    std::chrono::milliseconds serviceDelay;
};

class CoveredScreenTest : public FlowTest, public ::testing::WithParamInterface<StillReferred> {};

TEST_P(CoveredScreenTest, BackReleasesTheOperatorScreenOnlyOnceNothingRefersToIt) {
    openOperatorScreen("ACC-1");
    auto& covered = driver.topAs<ferntally::PartTwoController>();
    // SlowCheck delays the check's answer, and ScannerOpen delays the scanner instead.
    if (GetParam().serviceDelay > 0ms)
        server->failNext(clocking::Fault::delayed(GetParam().serviceDelay));
    scannerHost->push(scanner::ScriptedScannerHost::text("OP-1", GetParam().scannerDelay));
    driver.tap(covered.btnStartScan);
    // Waits until the scan is in flight: either the scanner is showing, or the service has
    // received the second request, the check after the lookup.
    if (GetParam().scannerDelay > 0ms)
        ASSERT_TRUE(driver.runUntil([&] { return scannerHost->isShowing(); }, 10s));
    else
        ASSERT_TRUE(driver.runUntil([&] { return requestCount() == 2; }, 10s));

    driver.tap(covered.btnBackToMain);
    driver.drain();
    EXPECT_EQ(driver.top().className(), "ViewController");
    EXPECT_EQ(driver.navigation().viewControllers().size(), 1u);
    // releasedCount counts screens taken off the stack but not yet destroyed. Both the old home
    // screen and the operator screen are still held here.
    EXPECT_EQ(driver.navigation().releasedCount(), 2u) << "the scan still refers to the operator screen";

    waitUntilIdle();
    ASSERT_NE(driver.alert(), nullptr) << "the covered screen asks its question";
    EXPECT_EQ(driver.navigation().releasedCount(), 2u) << "the question's handler refers to it";
    // Answering No drops the question's handler, the last reference, so both released screens are
    // destroyed.
    driver.pressAlertButton("No");
    waitUntilIdle();
    EXPECT_EQ(driver.navigation().releasedCount(), 0u);
    EXPECT_EQ(driver.navigation().viewControllers().size(), 1u);
}

// ScannerOpen keeps the scanner busy for 300 ms. SlowCheck keeps the check request busy for 300 ms
// instead.
INSTANTIATE_TEST_SUITE_P(WhileBusy, CoveredScreenTest,
                         ::testing::Values(StillReferred{"ScannerOpen", 300ms, 0ms},
                                           StillReferred{"SlowCheck", 0ms, 300ms}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace flow
