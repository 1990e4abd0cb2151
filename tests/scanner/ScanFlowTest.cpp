/*
 * Drives BarcodeScanner through a scripted host, with the test thread bound as the main queue.
 * Each test installs a host, calls Scan to get a future, and drains the main queue until that
 * future is ready. Showing and closing the scanner happen only as posted main-thread steps. The
 * checks cover the shown and closed log lines, the request the host received, the dismiss count,
 * and the rule that scanned text is never logged. Further cases scan from a worker thread, destroy
 * the scanner early, answer twice and run with no host.
 */
#include "platform/scanner/BarcodeScanner.h"
#include "platform/task/Task.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/ViewController.h"
#include "testing/ScriptedScannerHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using scanner::ScriptedScannerHost;

constexpr auto kDeadline = 10s;

class BarcodeScannerTest : public testing::Test {
protected:
    void SetUp() override {
        // The thread is bound first so posted steps run here. Steps left over from an earlier test
        // are dropped, and the log is cleared so line comparisons see only this test.
        ui::MainQueue::bindToCurrentThread();
        ui::MainQueue::discardPending();
        ui::EventLog::shared().clear();
        auto owned = std::make_unique<ScriptedScannerHost>();
        // A raw pointer is kept for assertions, while install takes ownership.
        host = owned.get();
        scanner::ScannerHost::install(std::move(owned));
    }
    void TearDown() override {
        // Runs any late steps before the host is uninstalled, so they still find it.
        ui::MainQueue::runUntilIdle();
        scanner::ScannerHost::install(nullptr);
    }

    std::unique_ptr<scanner::BarcodeScanner> makeScanner() {
        // screen becomes the request's presenter, which is later compared by address.
        auto made = std::make_unique<scanner::BarcodeScanner>(screen);
        made->UseCustomOverlay = false;
        made->TopText = "Hold the badge up";
        made->BottomText = "It is read when sharp";
        return made;
    }

    // Drains the main queue until the answer is there; the test thread never waits on the future itself.
    template <class Future>
    bool drainUntilReady(Future& future) {
        // wait_for(0s) only polls, so each pass of the queue checks the future without blocking.
        return ui::MainQueue::runUntil([&] { return future.wait_for(0s) == std::future_status::ready; },
                                       kDeadline);
    }

    ui::ViewController screen;
    ScriptedScannerHost* host = nullptr;
};

struct Case {
    const char* name;
    ScriptedScannerHost::Answer scripted;
    std::optional<std::string> expectedText;
    const char* closedLine;
};

class ScanAnswerTest : public BarcodeScannerTest, public testing::WithParamInterface<Case> {};

TEST_P(ScanAnswerTest, ShowsTheScreenAnswersAndClosesItBeforeAnswering) {
    const Case& c = GetParam();
    host->push(c.scripted);
    auto scannerObject = makeScanner();
    auto answer = scannerObject->Scan();

    // Scan only posts work, so nothing is logged until the queue runs.
    EXPECT_TRUE(ui::EventLog::shared().lines().empty()) << "nothing is shown before the main thread runs";
    ASSERT_TRUE(drainUntilReady(answer));
    const std::optional<scanner::ScanResult> result = answer.get();

    ASSERT_EQ(result.has_value(), c.expectedText.has_value());
    if (result) {
        EXPECT_EQ(result->Text, *c.expectedText);
    }
    EXPECT_EQ(
        ui::EventLog::shared().lines(),
        (std::vector<std::string>{"scanner shown: Hold the badge up | It is read when sharp", c.closedLine}));
    // Exactly one request and one dismissal per scan, whether text or nothing came back.
    ASSERT_EQ(host->requests().size(), 1u);
    EXPECT_EQ(host->requests()[0].presenter, &screen);
    EXPECT_FALSE(host->requests()[0].useCustomOverlay);
    EXPECT_EQ(host->dismissCount(), 1);
    // ACC-1 is the scripted text in every case that returns text.
    for (const std::string& line : ui::EventLog::shared().lines())
        EXPECT_EQ(line.find("ACC-1"), std::string::npos) << "the scanned text is never logged";
}

// An empty string is still a result, distinct from nothing. LateText has the host answer 100 ms
// after showing the scanner.
INSTANTIATE_TEST_SUITE_P(
    Scan, ScanAnswerTest,
    testing::Values(Case{"Text", ScriptedScannerHost::text("ACC-1"), "ACC-1", "scanner closed: result"},
                    Case{"EmptyText", ScriptedScannerHost::text(""), "", "scanner closed: result"},
                    Case{"Nothing", ScriptedScannerHost::nothing(), std::nullopt, "scanner closed: nothing"},
                    Case{"LateText", ScriptedScannerHost::text("ACC-1", 100ms), "ACC-1",
                         "scanner closed: result"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarcodeScannerTest, AScanFromAWorkerThreadNeverHoldsTheMainThread) {
    // The 200 ms delay leaves time for main-thread steps to run while the scanner is showing.
    host->push(ScriptedScannerHost::text("OP-7", 200ms));
    auto scannerObject = makeScanner();
    std::promise<std::optional<scanner::ScanResult>> seenOnWorker;
    std::promise<std::thread::id> workerThread;

    task::Task scan = task::Task::Run([&] {
        workerThread.set_value(std::this_thread::get_id());
        seenOnWorker.set_value(scannerObject->Scan().get()); // the worker waits, not the main thread
        ui::MainQueue::post([] {});                          // wakes the draining main thread
    });
    auto seen = seenOnWorker.get_future();

    // While the scanner is up, steps posted to the main thread keep running.
    int heartbeats = 0;
    const bool answered = ui::MainQueue::runUntil(
        [&] {
            // Heartbeats are posted only while the host is showing, so a count of at least one
            // proves the main queue kept running during the scan.
            if (host->isShowing() && heartbeats < 3)
                ui::MainQueue::post([&] { ++heartbeats; });
            return seen.wait_for(0s) == std::future_status::ready;
        },
        kDeadline);
    ASSERT_TRUE(answered);
    EXPECT_GE(heartbeats, 1);
    // The routine ran on a different thread from the one draining the queue.
    EXPECT_NE(workerThread.get_future().get(), std::this_thread::get_id());
    auto result = seen.get();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Text, "OP-7");
    EXPECT_EQ(ui::EventLog::shared().lines(),
              (std::vector<std::string>{"scanner shown: Hold the badge up | It is read when sharp",
                                        "scanner closed: result"}));
    while (!scan.IsCompleted()) // the routine still uses this test's locals
        std::this_thread::sleep_for(1ms);
}

TEST_F(BarcodeScannerTest, TheScannerMayBeDestroyedBeforeItsScanAnswers) {
    host->push(ScriptedScannerHost::text("ACC-9", 50ms));
    auto scannerObject = makeScanner();
    auto answer = scannerObject->Scan();
    // Destroys the scanner right after Scan, 50 ms before the host answers.
    scannerObject.reset();
    ASSERT_TRUE(drainUntilReady(answer));
    EXPECT_EQ(answer.get()->Text, "ACC-9");
}

TEST_F(BarcodeScannerTest, ASecondAnswerFromTheHostIsIgnored) {
    // A host that answers twice (a decode racing a Cancel) must not answer the scan twice.
    class TwiceHost final : public scanner::ScannerHost {
    public:
        void present(const scanner::ScanRequest&, Answer answer) override {
            // Answers twice, synchronously from inside present, before the first answer has been
            // handled.
            answer(std::string("FIRST"));
            answer(std::nullopt);
        }
        void dismiss() override { ++dismissals; }
        int dismissals = 0;
    };
    auto owned = std::make_unique<TwiceHost>();
    TwiceHost* twice = owned.get();
    scanner::ScannerHost::install(std::move(owned));

    auto answer = makeScanner()->Scan();
    ASSERT_TRUE(drainUntilReady(answer));
    EXPECT_EQ(answer.get()->Text, "FIRST");
    // Runs any remaining steps, so a second dismissal or close line would already show.
    ui::MainQueue::runUntilIdle();
    EXPECT_EQ(twice->dismissals, 1);
    // Only lines of the ScannerClosed kind are counted.
    EXPECT_EQ(ui::EventLog::shared().lines({ui::EventKind::ScannerClosed}).size(), 1u);
}

TEST_F(BarcodeScannerTest, WithoutAnInstalledHostAScanAnswersNothing) {
    // Replaces the fixture's host with none before Scan is called.
    scanner::ScannerHost::install(nullptr);
    auto answer = makeScanner()->Scan();
    ASSERT_TRUE(drainUntilReady(answer));
    EXPECT_EQ(answer.get(), std::nullopt);
    // The last log line shows the scan was closed with nothing.
    EXPECT_EQ(ui::EventLog::shared().lines().back(), "scanner closed: nothing");
}

} // namespace
