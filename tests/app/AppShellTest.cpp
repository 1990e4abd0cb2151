/*
 * Tests the app shell on a launched environment driven headlessly: the first screen, lifecycle
 * changes, returning home, the sweep step that destroys released screens and its races with worker
 * jobs, data passed to a pushed screen, and the question and plain alerts. Each fixture test
 * launches a fresh environment in SetUp and quits it in TearDown. Tests that install static hooks
 * on the main queue or the navigation controller clear them at the end, so later tests run without
 * them.
 */
#include "app/AppEnvironment.h"
#include "conventions/Conventions.h"
#include "platform/task/WorkerPool.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MainQueue.h"
#include "resources/Embedded.h"
#include "resources/Texts.h"
#include "screens/ScreenClasses.h"
#include "screens/ViewController.h"
#include "testing/HeadlessDriver.h"
#include "tests/Hold.h"
#include "tests/SlowWake.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <set>
#include <thread>
#include <utility>

namespace {

// A screen that records what its viewDidLoad found in Json.
struct JsonProbe : ui::ViewController {
    std::string Json;
    std::string seenByViewDidLoad = "(not loaded)";
    // Copies Json at load time, so the test can tell whether Json was set before viewDidLoad ran.
    void viewDidLoad() override { seenByViewDidLoad = Json; }
};

class AppShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment = std::make_unique<ferntally::AppEnvironment>(ferntally::AppEnvironment::Options{});
        ASSERT_TRUE(environment->launch());
    }
    // Resetting the environment is the app's quit; one test does it early and times it.
    void TearDown() override { environment.reset(); }
    std::unique_ptr<ferntally::AppEnvironment> environment;
    ui::HeadlessDriver driver;
};

TEST_F(AppShellTest, LaunchShowsTheHomeScreenInTheNavigationControllerAndNothingElse) {
    ASSERT_EQ(driver.navigation().viewControllers().size(), 1u);
    auto& home = driver.topAs<ferntally::ViewController>();
    EXPECT_EQ(home.storyboardIdentifier(), ids::kHomeScreen);
    EXPECT_NE(home.btnStart, nullptr);
    EXPECT_NE(home.NameTTT, nullptr);
    EXPECT_TRUE(ui::EventLog::shared().events().empty());
    EXPECT_EQ(driver.alert(), nullptr);
}

TEST_F(AppShellTest, LifecycleChangesLeaveTheVisibleScreenAsItWas) {
    ui::ViewController* before = &driver.top();
    ui::Application& app = ui::Application::shared();
    app.resignActive();
    app.enterBackground();
    app.enterForeground();
    app.becomeActive();
    EXPECT_EQ(&driver.top(), before);
    EXPECT_EQ(driver.navigation().viewControllers().size(), 1u);
}

TEST_F(AppShellTest, EachReturnHomePushesOneNewHomeScreenAndReleasesTheOnesBeneath) {
    for (std::size_t n = 1; n <= 3; ++n) {
        ui::ViewController* previous = &driver.top();
        // Each return home leaves a stack of one while released screens pile up: the counts go 1,
        // 2, 3 because no queued step runs between the pushes.
        ferntally::pushNewHomeScreen(driver.top());
        EXPECT_EQ(driver.navigation().viewControllers().size(), 1u);
        EXPECT_NE(&driver.top(), previous);
        EXPECT_EQ(driver.navigation().releasedCount(), n) << "destroyed only by a later step";
        EXPECT_TRUE(driver.navigation().isNavigationBarHidden());
    }
    // Running the queued sweeps destroys all three.
    ui::MainQueue::runUntilIdle();
    EXPECT_EQ(driver.navigation().releasedCount(), 0u);
    // The log starts with hiding the bar and then the push, both animated.
    EXPECT_EQ(ui::EventLog::shared().lines()[0], "navigation bar hidden: animated");
    EXPECT_EQ(ui::EventLog::shared().lines()[1], "screen pushed: ViewController | animated");
}

// A sweep dropped unrun with the queue, as at quit when a worker posts it after the last look, does
// not stop later sweeps: the screens released afterwards are still destroyed.
TEST_F(AppShellTest, ASweepDroppedWithTheQueueLeavesLaterSweepsRunning) {
    ferntally::pushNewHomeScreen(driver.top());
    // One push queues exactly one step, its sweep.
    ASSERT_EQ(ui::MainQueue::pendingCount(), 1u);
    ui::MainQueue::discardPending();

    ferntally::pushNewHomeScreen(driver.top());
    // The second push releases a new screen beside the first, which was never destroyed, so two
    // are waiting.
    ASSERT_EQ(driver.navigation().releasedCount(), 2u);
    ui::MainQueue::runUntilIdle();
    // The second sweep destroys both, including the screen whose own sweep was dropped.
    EXPECT_EQ(driver.navigation().releasedCount(), 0u);
}

// A worker job that, once let go, posts a step that reaches a released screen and ends. Everything
// but the job's wait is read and written on the main thread.
struct LateStep {
    std::promise<void> letGo;
    bool letGone = false;
    std::set<const ui::ViewController*> destroyed;
    bool ran = false;
    bool screenAlive = false;
    const ui::NavigationController* navigationSeen = nullptr;

    void letTheJobGo() {
        // Sets the promise only once, because a second set_value on a std::promise throws.
        if (!std::exchange(letGone, true))
            letGo.set_value();
    }
};

TEST_F(AppShellTest, AReleasedScreenOutlivesAStepThatAJobPostsAndEndsWhileTheSweepLooks) {
    auto late = std::make_shared<LateStep>();
    const ui::ViewController* covered = &driver.top();
    ui::NavigationController::setReleaseHook(
        [late](const ui::ViewController& screen) { late->destroyed.insert(&screen); });
    ui::NavigationController::setHookBetweenSweepChecks([late] {
        // Runs between the sweep's two looks at the worker pool. It lets the job go and waits
        // until the pool has no jobs, so the job posts its step and ends exactly in that gap.
        late->letTheJobGo();
        while (!task::WorkerPool::hasNoJobs())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // The job blocks until it is let go, then posts a step that checks whether the covered screen
    // is still alive and still reaches its navigation controller.
    task::WorkerPool::post([late, covered, letGo = late->letGo.get_future().share()] {
        letGo.wait();
        ui::MainQueue::post([late, covered] {
            late->screenAlive = !late->destroyed.contains(covered);
            late->navigationSeen = covered->navigationController();
            late->ran = true;
        });
    });

    // Pushing releases the covered home screen and queues its sweep.
    ferntally::pushNewHomeScreen(driver.top());
    // The sweep alone: it either finds the job under way or lets it end between its two looks.
    ui::MainQueue::runPending();
    // Lets the job go if the sweep never called the hook; otherwise it does nothing.
    late->letTheJobGo();
    EXPECT_TRUE(driver.runUntil([&] { return late->ran && driver.navigation().releasedCount() == 0; }));
    EXPECT_TRUE(late->screenAlive) << "the step ran on a destroyed screen";
    EXPECT_EQ(late->navigationSeen, &driver.navigation());
    EXPECT_TRUE(late->destroyed.contains(covered)) << "destroyed once nothing reaches it";
    // The hooks are static, so they are cleared here to keep them out of later tests.
    ui::NavigationController::setHookBetweenSweepChecks({});
    ui::NavigationController::setReleaseHook({});
}

// Every wake a worker makes is slow, as on a loaded machine: each worker that posts is held inside its
// wake of the window until the main thread has taken the step, then a few milliseconds more. So the
// main thread runs the sweep that the worker posted as the job ended before that worker has returned
// from the post. The sweep must not wait for that return, which reaches no screen.
TEST_F(AppShellTest, WithEveryWorkerWakeSlowAScreenReleasedWhileAJobRunsIsFreedAndQuittingEndsPromptly) {
    using namespace std::chrono_literals;
    ui::MainQueue::setWakeHook([] {});
    // Only workers are held: a held main thread would just wait out the one-second bound, since no
    // other thread takes the step.
    ui::MainQueue::setHookBeforeWake([] {
        if (!ui::MainQueue::isMainThread())
            holdUntilTheMainThreadHasTakenTheStep();
    });
    Hold jobEnds;
    // The job holds for at most 10 s until it is let go, keeping the pool busy through the first
    // sweep.
    task::WorkerPool::post([&] { jobEnds.wait(10s); });
    ferntally::pushNewHomeScreen(driver.top());
    ui::MainQueue::runPending(); // the sweep finds the job under way
    ASSERT_EQ(driver.navigation().releasedCount(), 1u);

    // Ending the job makes its worker post a sweep, and the slow wake lets the main thread run
    // that sweep before the post returns.
    jobEnds.letGo();
    EXPECT_TRUE(driver.runUntil([&] { return driver.navigation().releasedCount() == 0; }, 2s))
        << "the released screen was not freed";
    const auto quitStarted = std::chrono::steady_clock::now();
    // Quitting must not wait on a worker still held inside its wake; the 2 s bound and the idle
    // pool check this.
    environment.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - quitStarted, 2s);
    EXPECT_TRUE(task::WorkerPool::isIdle());
    ui::MainQueue::setHookBeforeWake({});
    ui::MainQueue::setWakeHook({});
}

TEST_F(AppShellTest, AScreensJsonIsSetBeforeItsViewDidLoad) {
    ui::ClassRegistry registry;
    registry.registerScreen<JsonProbe>("JsonProbe");
    registry.registerScreen<ferntally::ViewController>("Root");
    // An inline storyboard whose initial navigation controller has scene R as its root; scene P is
    // the one pushed.
    auto board =
        ui::Storyboard::load(R"({"initialViewController": {"class": "UINavigationController", "root": "R"},
        "scenes": [{"identifier": "R", "class": "JsonProbe"}, {"identifier": "P", "class": "JsonProbe"}]})",
                             registry);
    auto navigation = board->instantiateInitialViewController();
    // The callback configures the new screen, and the probe's record shows whether it ran before
    // viewDidLoad.
    auto& pushed = ferntally::pushScreen<JsonProbe>(*navigation->topViewController(), "P", "JsonProbe",
                                                    [](JsonProbe& next) { next.Json = R"({"a":1})"; });
    EXPECT_EQ(pushed.seenByViewDidLoad, R"({"a":1})");
    // Asking for scene P as a class it is not must throw.
    EXPECT_THROW(ferntally::pushScreen(pushed, "P", "SomethingElse"), std::logic_error);
}

struct QuestionCase {
    const char* pressed;
    bool confirmed;
};

class QuestionTest : public AppShellTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(QuestionTest, YesConfirmsAndNoDoesNot) {
    std::optional<bool> confirmed;
    ferntally::askYesNo("Question", "Sure?", [&](ui::AlertView& alert, long index) {
        confirmed = ferntally::isConfirmed(alert, index);
    });
    ASSERT_NE(driver.alert(), nullptr);
    // No comes first and Yes second, and isConfirmed receives the index of the pressed button.
    EXPECT_EQ(driver.alert()->buttonTitles(), (std::vector<std::string>{"No", "Yes"}));
    driver.pressAlertButton(GetParam().pressed);
    EXPECT_EQ(confirmed, GetParam().confirmed);
}

INSTANTIATE_TEST_SUITE_P(Answers, QuestionTest,
                         ::testing::Values(QuestionCase{"Yes", true}, QuestionCase{"No", false}),
                         [](const auto& info) { return std::string(info.param.pressed); });

TEST_F(AppShellTest, WithoutLocalisedTextsTheQuestionsButtonsShowTheKeys) {
    // Emptying the strings table makes each lookup fall back to its key.
    ui::Bundle::main().setStrings({});
    ferntally::askYesNo("Question", "Sure?", {});
    ASSERT_NE(driver.alert(), nullptr);
    EXPECT_EQ(driver.alert()->buttonTitles(),
              (std::vector<std::string>{std::string(texts::kNoKey), std::string(texts::kYesKey)}));
}

TEST_F(AppShellTest, APlainAlertWithoutAHandlerOnlyCloses) {
    ferntally::showPlainAlert("Title", "Message");
    ASSERT_NE(driver.alert(), nullptr);
    EXPECT_EQ(driver.alert()->buttonTitles(), std::vector<std::string>{std::string(texts::kOk)});
    driver.pressAlertButton(texts::kOk);
    EXPECT_EQ(driver.alert(), nullptr);
    EXPECT_EQ(driver.navigation().viewControllers().size(), 1u);
    // Closing a handler-less alert leaves no queued step behind.
    EXPECT_EQ(ui::MainQueue::pendingCount(), 0u);
}

// Runs without the fixture, so nothing is launched; only the registrations and the embedded
// storyboard are used.
TEST(AppResourcesTest, TheStoryboardLoadsAgainstTheRegisteredScreens) {
    ui::ClassRegistry registry;
    ferntally::registerScreenClasses(registry);
    EXPECT_NO_THROW(ui::Storyboard::load(resources::mainStoryboard(), registry));
}

} // namespace
