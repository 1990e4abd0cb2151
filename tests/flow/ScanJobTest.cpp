// The scan flow on its own, against a scripted scanner and a stand-in screen that records what
// the flow asks of it and on which thread.

#include "screens/ScanJob.h"
#include "platform/task/WorkerPool.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MainQueue.h"
#include "resources/Texts.h"
#include "testing/ScriptedScannerHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

using namespace std::chrono_literals;
using scanner::ScriptedScannerHost;

namespace {

class ScanJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::MainQueue::bindToCurrentThread();
        ui::MainQueue::discardPending();
        ui::EventLog::shared().clear();
        auto host = std::make_unique<ScriptedScannerHost>();
        scannerHost = host.get();
        scanner::ScannerHost::install(std::move(host));
    }
    void TearDown() override { scanner::ScannerHost::install(nullptr); }

    // The stand-in screen's answers to the flow's needs. Each records its name, whether it ran on
    // the main thread, and what the screen held at that moment.
    ferntally::ScanNeeds needs() {
        return {screen, [this] { record("progress"); },
                [this](std::string code) {
                    record("store '" + code + "'");
                    std::lock_guard lock(mutex);
                    scannedCode = std::move(code);
                },
                [this](const std::string& text) {
                    record("hand on '" + text + "' after storing '" + currentCode() + "'");
                    if (handOnThrows)
                        throw std::runtime_error("lookup failed");
                },
                [this] { record("outcome"); }};
    }

    void record(const std::string& what) {
        std::lock_guard lock(mutex);
        trace.push_back(what + (ui::MainQueue::isMainThread() ? " on main" : " on worker"));
    }
    std::string currentCode() {
        std::lock_guard lock(mutex);
        return scannedCode.value_or("(absent)");
    }
    std::vector<std::string> traceSoFar() {
        std::lock_guard lock(mutex);
        return trace;
    }

    // Starts a scan and waits until the outcome handler has run and nothing is left to do.
    void scan(ScriptedScannerHost::Answer answer) {
        scannerHost->push(std::move(answer));
        ferntally::ScanJob::StartScan(needs());
        ASSERT_TRUE(ui::MainQueue::runUntil(
            [] { return task::WorkerPool::isIdle() && ui::MainQueue::pendingCount() == 0; }, 10s));
    }

    ui::ViewController screen;
    ScriptedScannerHost* scannerHost = nullptr;
    std::mutex mutex;
    std::vector<std::string> trace;
    std::optional<std::string> scannedCode;
    bool handOnThrows = false;
};

struct NothingCase {
    const char* name;
    ScriptedScannerHost::Answer answer;
};

class NothingScannedTest : public ScanJobTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(NothingScannedTest, StoresAnEmptyCodeAndRunsOnlyTheOutcomeHandler) {
    scannedCode = "an earlier code";
    scan(GetParam().answer);
    EXPECT_EQ(traceSoFar(), (std::vector<std::string>{"store '' on worker", "outcome on main"}));
    EXPECT_EQ(currentCode(), "");
}

INSTANTIATE_TEST_SUITE_P(Answers, NothingScannedTest,
                         ::testing::Values(NothingCase{"ScannerClosed", ScriptedScannerHost::nothing()},
                                           NothingCase{"EmptyText", ScriptedScannerHost::text("")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanJobTest, ATextIsStoredThenHandedOnFromAWorkerAndTheOutcomeComesLastOnTheMainThread) {
    scan(ScriptedScannerHost::text("ACC 7"));
    const auto steps = traceSoFar();
    ASSERT_EQ(steps.size(), 4u);
    const auto at = [&](const std::string& step) {
        return std::find(steps.begin(), steps.end(), step) - steps.begin();
    };
    const auto store = at("store 'ACC 7' on worker");
    const auto handOn = at("hand on 'ACC 7' after storing 'ACC 7' on worker");
    const auto progress = at("progress on main");
    ASSERT_LT(store, 4);
    ASSERT_LT(handOn, 4);
    ASSERT_LT(progress, 4);
    EXPECT_LT(store, handOn);
    // The progress step was handed over before the code was stored; it runs on the main thread
    // whenever the main thread next drains its queue, and always before the outcome handler.
    EXPECT_EQ(steps.back(), "outcome on main");
}

TEST_F(ScanJobTest, AHandOnThatThrowsStillGivesExactlyOneOutcome) {
    handOnThrows = true;
    scan(ScriptedScannerHost::text("ACC 7"));
    const auto steps = traceSoFar();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "outcome on main"), 1);
    EXPECT_EQ(steps.back(), "outcome on main");
}

TEST_F(ScanJobTest, TheMainThreadKeepsRunningStepsWhileTheScannerIsUp) {
    scannerHost->push(ScriptedScannerHost::text("ACC 7", 300ms));
    ferntally::ScanJob::StartScan(needs());
    bool ranDuringScan = false;
    ui::MainQueue::post([&] { ranDuringScan = traceSoFar().empty(); });
    ASSERT_TRUE(ui::MainQueue::runUntil(
        [] { return task::WorkerPool::isIdle() && ui::MainQueue::pendingCount() == 0; }, 10s));
    EXPECT_TRUE(ranDuringScan);
    EXPECT_EQ(traceSoFar().back(), "outcome on main");
}

TEST_F(ScanJobTest, ASecondTapBeforeTheScannerIsUpStartsNothingAndTheNextTapScansAgain) {
    scannerHost->push(ScriptedScannerHost::nothing());
    ferntally::ScanJob::StartScan(needs());
    scan(ScriptedScannerHost::text("ACC 7"));
    EXPECT_EQ(scannerHost->requests().size(), 1u);
    EXPECT_EQ(traceSoFar(), (std::vector<std::string>{"store '' on worker", "outcome on main"}));

    trace.clear();
    scan(ScriptedScannerHost::text("ACC 7"));
    EXPECT_EQ(scannerHost->requests().size(), 2u);
    EXPECT_EQ(traceSoFar().back(), "outcome on main");
}

// The worker that hands the outcome step over is held just after it has posted that step (the queue
// calls its wake hook on the posting thread), so the old job still lives while the test taps again.
// The outcome step then runs, or is dropped as at shutdown.
struct HeldOutcomeCase {
    const char* name;
    bool outcomeRuns;
    std::vector<std::string> trace;
};

class HeldOutcomeTest : public ScanJobTest, public ::testing::WithParamInterface<HeldOutcomeCase> {
protected:
    void SetUp() override {
        ScanJobTest::SetUp();
        ui::MainQueue::setWakeHook([this] {
            // The first post from a worker once a code was stored is the outcome step's.
            if (ui::MainQueue::isMainThread() || traceSoFar().empty() || held.exchange(true))
                return;
            outcomePosted.set_value();
            workerLetGo.wait();
        });
    }
    void TearDown() override {
        letTheWorkerGo();
        EXPECT_TRUE(ui::MainQueue::runUntil(
            [] { return task::WorkerPool::isIdle() && ui::MainQueue::pendingCount() == 0; }, 10s));
        ui::MainQueue::setWakeHook({});
        ScanJobTest::TearDown();
    }
    void letTheWorkerGo() {
        if (!std::exchange(workerReleased, true))
            letGo.set_value();
    }

    std::atomic<bool> held{false};
    std::promise<void> outcomePosted;
    std::promise<void> letGo;
    std::shared_future<void> workerLetGo = letGo.get_future().share();
    bool workerReleased = false;
};

TEST_P(HeldOutcomeTest, ATapOnceTheOutcomeStepIsGoneStartsANewScanWhileTheWorkerStillHoldsTheOldJob) {
    scannerHost->push(ScriptedScannerHost::nothing());
    ferntally::ScanJob::StartScan(needs());
    // Only the steps already queued at each turn, so that none posted after the scanner closed runs.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (scannerHost->dismissCount() == 0 && std::chrono::steady_clock::now() < deadline)
        if (ui::MainQueue::runPending() == 0)
            std::this_thread::sleep_for(1ms);
    ASSERT_EQ(outcomePosted.get_future().wait_for(10s), std::future_status::ready);
    // The outcome step is queued and has not run: the scan is still under way.
    ferntally::ScanJob::StartScan(needs());
    if (GetParam().outcomeRuns)
        ui::MainQueue::runPending();
    else
        ui::MainQueue::discardPending();
    ASSERT_FALSE(task::WorkerPool::isIdle()) << "the worker still holds the old job";

    scannerHost->push(ScriptedScannerHost::nothing());
    ferntally::ScanJob::StartScan(needs());
    EXPECT_TRUE(ui::MainQueue::runUntil([&] { return traceSoFar() == GetParam().trace; }, 10s));
    letTheWorkerGo();
    ASSERT_TRUE(ui::MainQueue::runUntil(
        [] { return task::WorkerPool::isIdle() && ui::MainQueue::pendingCount() == 0; }, 10s));
    EXPECT_EQ(traceSoFar(), GetParam().trace);
    EXPECT_EQ(scannerHost->requests().size(), 2u) << "one scan for the first tap, one for the last";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, HeldOutcomeTest,
    ::testing::Values(
        HeldOutcomeCase{
            "Ran", true, {"store '' on worker", "outcome on main", "store '' on worker", "outcome on main"}},
        HeldOutcomeCase{
            "DroppedAtShutdown", false, {"store '' on worker", "store '' on worker", "outcome on main"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanJobTest, TheScannerShowsTheAppsOverlayTextsWithItsBuiltInOverlay) {
    scan(ScriptedScannerHost::text("X"));
    const auto requests = scannerHost->requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_FALSE(request.useCustomOverlay);
    EXPECT_EQ(request.topText, texts::kScannerTopText);
    EXPECT_EQ(request.bottomText, texts::kScannerBottomText);
    EXPECT_EQ(request.presenter, &screen);
}

} // namespace
