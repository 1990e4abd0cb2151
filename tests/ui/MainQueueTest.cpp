#include "platform/ui/MainQueue.h"
#include "platform/ui/BlockingWait.h"
#include "tests/Hold.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

class MainQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::MainQueue::bindToCurrentThread();
        ui::MainQueue::discardPending();
    }
    void TearDown() override {
        ui::BlockingWait::setHost({});
        ui::MainQueue::setWakeHook({});
    }
};

TEST_F(MainQueueTest, StepsFromABackgroundThreadRunOnTheMainThreadInOrderEachToItsEnd) {
    std::vector<std::string> trace;
    std::thread poster([&] {
        ui::MainQueue::post([&] {
            trace.push_back(ui::MainQueue::isMainThread() ? "A begins on main" : "A begins elsewhere");
            std::this_thread::sleep_for(20ms);
            trace.push_back("A ends");
        });
        ui::MainQueue::post([&] { trace.push_back("B"); });
    });
    poster.join();
    EXPECT_TRUE(ui::MainQueue::runUntil([&] { return trace.size() == 3; }, 2s));
    EXPECT_EQ(trace, (std::vector<std::string>{"A begins on main", "A ends", "B"}));
}

TEST_F(MainQueueTest, AStepPostedFromTheMainThreadRunsAfterTheStepThatPostedIt) {
    std::vector<std::string> trace;
    ui::MainQueue::post([&] {
        ui::MainQueue::post([&] { trace.push_back("inner"); });
        trace.push_back("outer ends");
    });
    EXPECT_EQ(trace.size(), 0u) << "post never runs a step synchronously";
    ui::MainQueue::runUntilIdle();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer ends", "inner"}));
}

TEST_F(MainQueueTest, RunPendingLeavesStepsPostedMeanwhileForLater) {
    int ran = 0;
    ui::MainQueue::post([&] {
        ++ran;
        ui::MainQueue::post([&] { ++ran; });
    });
    EXPECT_EQ(ui::MainQueue::runPending(), 1u);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ui::MainQueue::runPending(), 1u);
    EXPECT_EQ(ran, 2);
}

TEST_F(MainQueueTest, AStepThatNeverComesFailsByTheDeadline) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ui::MainQueue::runUntil([] { return false; }, 100ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST_F(MainQueueTest, WorkWaitedForOnTheMainThreadKeepsTheQueueMovingWithAHost) {
    ui::BlockingWait::setHost(
        [](const std::function<bool()>& finished) { ui::MainQueue::runUntil(finished, 5s); });
    bool stepRanDuringWork = false;
    std::atomic<bool> stepRan{false};
    ui::MainQueue::post([&] { stepRan = true; });
    ui::BlockingWait::run([&] {
        for (int i = 0; i < 200 && !stepRan; ++i)
            std::this_thread::sleep_for(5ms);
        stepRanDuringWork = stepRan;
    });
    EXPECT_TRUE(stepRanDuringWork);
}

TEST_F(MainQueueTest, AStepRunInsideAWaitMayWaitInTurnAndEachWaitEndsAfterItsOwnWork) {
    ui::BlockingWait::setHost(
        [](const std::function<bool()>& finished) { ui::MainQueue::runUntil(finished, 5s); });
    std::vector<std::string> trace;
    std::atomic<bool> innerWaitEnded{false};
    ui::MainQueue::post([&] {
        trace.push_back("inner step begins");
        ui::BlockingWait::run([&] {
            std::this_thread::sleep_for(50ms);
            trace.push_back("inner work ends");
        });
        trace.push_back("inner wait returns");
        innerWaitEnded = true;
    });
    ui::BlockingWait::run([&] {
        for (int i = 0; i < 400 && !innerWaitEnded; ++i)
            std::this_thread::sleep_for(5ms);
    });
    trace.push_back("outer wait returns");
    EXPECT_EQ(trace, (std::vector<std::string>{"inner step begins", "inner work ends", "inner wait returns",
                                               "outer wait returns"}));
}

TEST_F(MainQueueTest, WorkWaitedForRunsInlineWithoutAHostAndPassesFailuresOn) {
    std::thread::id ranOn;
    ui::BlockingWait::run([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    ui::BlockingWait::setHost(
        [](const std::function<bool()>& finished) { ui::MainQueue::runUntil(finished, 5s); });
    EXPECT_THROW(ui::BlockingWait::run([] { throw std::runtime_error("boom"); }), std::runtime_error);
}

// A wake hook reaches what its installer owns, as the window's reaches the window. A worker is held
// inside the hook while the main thread removes it and frees what it reaches; the worker goes on as
// soon as that is freed, so removing the hook must wait for the call under way.
TEST_F(MainQueueTest, RemovingTheWakeHookWaitsForACallUnderWayAndLaterPostsCallNothing) {
    struct Target {
        int wakes = 0;
    };
    auto target = std::make_unique<Target>();
    Hold targetFreed;
    std::promise<void> inside;
    std::atomic<int> calls{0};
    std::atomic<bool> targetWasFreed{false};
    ui::MainQueue::setWakeHook([&, reached = target.get()] {
        if (calls++ > 0)
            return;
        inside.set_value();
        targetWasFreed = targetFreed.wait(300ms);
        if (!targetWasFreed)
            ++reached->wakes;
    });
    std::thread worker([] { ui::MainQueue::post([] {}); });
    ASSERT_EQ(inside.get_future().wait_for(10s), std::future_status::ready);

    ui::MainQueue::setWakeHook({});
    target.reset();
    targetFreed.letGo();
    worker.join();
    EXPECT_FALSE(targetWasFreed) << "the hook was removed and its target freed while a call was under way";

    std::thread([] { ui::MainQueue::post([] {}); }).join();
    EXPECT_EQ(calls, 1) << "a post after the hook was removed called it";
}

// The host gives up before the work ends, as the headless host does at its deadline. The work and
// then the helper's last call, the wake hook of its post, are each held until run() returns: run()
// must not return before both have ended.
TEST_F(MainQueueTest, AWaitWhoseHostGivesUpReturnsOnlyOnceItsWorkAndItsHelpersLastCallHaveEnded) {
    std::atomic<bool> hostGaveUp{false};
    ui::BlockingWait::setHost([&](const std::function<bool()>&) { hostGaveUp = true; });
    Hold runReturned;
    std::atomic<bool> wakeEnded{false};
    ui::MainQueue::setWakeHook([&] {
        if (ui::MainQueue::isMainThread())
            return;
        runReturned.wait(300ms);
        wakeEnded = true;
    });
    bool workEnded = false;
    ui::BlockingWait::run([&] {
        while (!hostGaveUp)
            std::this_thread::yield();
        runReturned.wait(300ms);
        workEnded = true;
    });
    const bool workEndedAtReturn = workEnded;
    const bool wakeEndedAtReturn = wakeEnded;
    runReturned.letGo();
    EXPECT_TRUE(workEndedAtReturn);
    EXPECT_TRUE(wakeEndedAtReturn);
}

// Whether a spin on `done` ends within ten seconds.
bool turnsTrue(const std::atomic<bool>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return done;
}

struct ThrowingHostCase {
    const char* name;
    bool insideAnotherWait; // the shared helper is then busy, and the work gets a thread of its own
};

class ThrowingHostTest : public MainQueueTest, public ::testing::WithParamInterface<ThrowingHostCase> {};

// A step that the host runs inside a wait throws, and the host passes it on at once. The work, which
// may use the caller's locals, is held until the exception has reached the caller (the fault, which
// lets it go at once) or for a while: run() must pass the exception on only once the work has ended.
TEST_P(ThrowingHostTest, AStepsExceptionReachesTheCallerOnlyOnceTheWorkHasEnded) {
    const bool nested = GetParam().insideAnotherWait;
    int hostCalls = 0;
    ui::BlockingWait::setHost([&](const std::function<bool()>& finished) {
        if (nested && hostCalls++ == 0) {
            ui::MainQueue::runUntil(finished, 5s);
            return;
        }
        throw std::runtime_error("a step failed");
    });
    Hold caught;
    std::atomic<bool> workEnded{false};
    const std::function<void()> work = [&] {
        caught.wait(300ms);
        workEnded = true;
    };
    bool threw = false;
    bool endedWhenCaught = false;
    std::atomic<bool> probed{false};
    auto probe = [&] {
        try {
            ui::BlockingWait::run(work);
        } catch (const std::runtime_error&) {
            threw = true;
            endedWhenCaught = workEnded;
        }
        caught.letGo();
        probed = true;
    };
    if (nested) {
        ui::MainQueue::post(probe);
        ui::BlockingWait::run([&] { turnsTrue(probed); });
    } else {
        probe();
    }
    // Should the exception come early, the work is still running: it ends before what it uses goes.
    ASSERT_TRUE(turnsTrue(workEnded));
    EXPECT_TRUE(threw);
    EXPECT_TRUE(endedWhenCaught) << "the exception reached the caller while the work was still running";
}

INSTANTIATE_TEST_SUITE_P(Threads, ThrowingHostTest,
                         ::testing::Values(ThrowingHostCase{"OnTheSharedHelper", false},
                                           ThrowingHostCase{"OnAThreadOfItsOwn", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
