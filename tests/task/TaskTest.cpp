#include "platform/task/Task.h"
#include "platform/task/WorkerPool.h"
#include "tests/Hold.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct ContinuationSeen {
    std::thread::id thread;
    bool taskEnded = false;
    bool taskFaulted = false;
    int routineResult = 0;
};

struct Case {
    const char* name;
    bool routineThrows;
    bool registerLate;
};

class ContinuationTest : public testing::TestWithParam<Case> {};

// The routine and its continuation run on worker threads; the test thread only waits.
TEST_P(ContinuationTest, RunsExactlyOnceOnAWorkerAfterTheTaskEnded) {
    const Case& c = GetParam();
    std::atomic<int> calls{0};
    int routineResult = 0; // written by the routine, read by the continuation without a lock
    std::promise<ContinuationSeen> seen;
    std::promise<void> routineDone;

    task::Task task = task::Task::Run([&] {
        routineResult = 42;
        routineDone.set_value();
        if (c.routineThrows)
            throw std::runtime_error("routine failed");
    });
    auto continuation = [&](const task::Task& ended) {
        if (calls.fetch_add(1) == 0)
            seen.set_value(
                {std::this_thread::get_id(), ended.IsCompleted(), ended.IsFaulted(), routineResult});
    };
    if (c.registerLate) {
        routineDone.get_future().wait();
        while (!task.IsCompleted())
            std::this_thread::sleep_for(1ms);
    }
    task.ContinueWith(continuation);

    auto future = seen.get_future();
    ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
    ContinuationSeen s = future.get();
    EXPECT_NE(s.thread, std::this_thread::get_id());
    EXPECT_TRUE(s.taskEnded);
    EXPECT_EQ(s.taskFaulted, c.routineThrows);
    EXPECT_EQ(s.routineResult, 42);
    EXPECT_EQ(task.IsFaulted(), c.routineThrows);
    EXPECT_EQ(task.Exception() != nullptr, c.routineThrows);

    std::this_thread::sleep_for(50ms); // a second call would have arrived by now
    EXPECT_EQ(calls.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(Task, ContinuationTest,
                         testing::Values(Case{"Completed", false, false}, Case{"Threw", true, false},
                                         Case{"CompletedRegisteredLate", false, true},
                                         Case{"ThrewRegisteredLate", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Task, RoutineRunsOnAWorkerThreadAndRunReturnsBeforeItEnds) {
    std::promise<void> release;
    std::promise<std::thread::id> ranOn;
    auto releaseFuture = release.get_future();
    task::Task task = task::Task::Run([&] {
        ranOn.set_value(std::this_thread::get_id());
        releaseFuture.wait();
    });
    auto thread = ranOn.get_future();
    ASSERT_EQ(thread.wait_for(10s), std::future_status::ready);
    EXPECT_NE(thread.get(), std::this_thread::get_id());
    EXPECT_FALSE(task.IsCompleted());
    release.set_value();
    while (!task.IsCompleted()) // the routine still uses this test's locals
        std::this_thread::sleep_for(1ms);
}

TEST(Task, ATaskWaitingForAnotherTaskIsNotStarved) {
    // Each routine waits for the next one to start, so they can only finish if all run at once.
    constexpr int kDepth = 16;
    std::vector<std::promise<void>> started(kDepth);
    std::vector<std::shared_future<void>> startedFutures;
    for (auto& p : started)
        startedFutures.push_back(p.get_future().share());
    std::atomic<int> finished{0};
    for (int i = 0; i < kDepth; ++i) {
        task::Task::Run([&, i] {
            started[i].set_value();
            if (i + 1 < kDepth)
                startedFutures[i + 1].wait();
            ++finished;
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (finished.load() < kDepth && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(finished.load(), kDepth);
}

TEST(Task, AThrowingContinuationDoesNotStopTheOthers) {
    std::atomic<int> calls{0};
    std::promise<void> second;
    task::Task task = task::Task::Run([] {});
    task.ContinueWith([&](const task::Task&) {
        ++calls;
        throw std::runtime_error("continuation failed");
    });
    task.ContinueWith([&](const task::Task&) {
        ++calls;
        second.set_value();
    });
    ASSERT_EQ(second.get_future().wait_for(10s), std::future_status::ready);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (calls.load() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(calls.load(), 2);
}

// Whether the pool turns idle within ten seconds.
bool poolTurnsIdle() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!task::WorkerPool::isIdle() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return task::WorkerPool::isIdle();
}

// What a task captured (a screen, say) may be released in the no-jobs callback: it is gone by then.
TEST(WorkerPool, WhenNoJobsRunsOnceTheLastJobHasEndedAndDroppedWhatItCaptured) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    task::Task::Run([captured = std::move(captured), released] { released.wait(); });

    std::promise<bool> idle;
    task::WorkerPool::whenNoJobs([&] { idle.set_value(watch.expired()); });
    auto idleSeen = idle.get_future();
    EXPECT_NE(idleSeen.wait_for(50ms), std::future_status::ready) << "a job is still running";
    release.set_value();
    ASSERT_EQ(idleSeen.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(idleSeen.get());

    ASSERT_TRUE(poolTurnsIdle()) << "the no-jobs callback has returned";
    bool atOnce = false;
    task::WorkerPool::whenNoJobs([&] { atOnce = true; });
    EXPECT_TRUE(atOnce) << "a pool with no job answers on the calling thread";
}

// Whoever sees the pool idle may free what a no-jobs callback reaches (the app's shutdown frees the
// window that the callback's post wakes). The worker is held inside its no-jobs callback: the pool is
// not idle until that callback, and one it registers meanwhile, have returned and dropped what they
// captured.
TEST(WorkerPool, IsNotIdleUntilItsNoJobsCallbacksHaveReturned) {
    Hold jobEnds;
    task::WorkerPool::post([&] { jobEnds.wait(10s); });
    std::promise<void> inside;
    Hold callbackReturns;
    bool laterCallbackRan = false;
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    task::WorkerPool::whenNoJobs([&, captured = std::move(captured)] {
        inside.set_value();
        callbackReturns.wait(10s);
        task::WorkerPool::whenNoJobs([&] { laterCallbackRan = true; });
    });
    jobEnds.letGo();
    ASSERT_EQ(inside.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(task::WorkerPool::isIdle()) << "a no-jobs callback is still running";
    EXPECT_TRUE(task::WorkerPool::hasNoJobs()) << "the job has ended";

    callbackReturns.letGo();
    ASSERT_TRUE(poolTurnsIdle());
    EXPECT_TRUE(laterCallbackRan);
    EXPECT_TRUE(watch.expired());
}

} // namespace
