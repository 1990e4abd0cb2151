/*
 * Tests the desktop app loop and how Qt application states are relayed to the registered test
 * delegate. That delegate logs each callback by name in a static list. The fixture registers the
 * test screens, binds the main queue to the test thread and clears the log. Teardown discards
 * queued work and shuts the application down, so each test starts fresh. The parameterised cases
 * give an AppStateRelay a starting Qt state and a list of changes, then compare the log with the
 * expected callbacks.
 */
#include "DesktopTestScreens.h"
#include "QtTestApplication.h"

#include "platform/desktop/AppStateRelay.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/ui/MainQueue.h"

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

using Calls = std::vector<std::string>;

class AppLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktoptest::registerClasses();
        ui::MainQueue::bindToCurrentThread();
        desktoptest::Delegate::calls().clear();
    }
    void TearDown() override {
        ui::MainQueue::discardPending();
        ui::Application::shutdown();
    }
};

TEST_F(AppLoopTest, MainRunsQtsLoopWhichDrainsTheQueueAndTerminateReachesTheDelegateAtQuit) {
    desktop::FrontEnd frontEnd(desktoptest::QtTestApplication::argc(),
                               desktoptest::QtTestApplication::argv());
    bool windowShown = false;
    bool homeDrawn = false;
    bool ranOnMainThread = false;
    // Posted from another thread before the loop runs: only Qt's loop can drain it.
    std::thread([&] {
        ui::MainQueue::post([&] {
            ranOnMainThread = ui::MainQueue::isMainThread();
            windowShown = frontEnd.window()->isVisible();
            // Index 4 of the Home scene's views is btnAct, the primary button in the storyboard.
            // It must be drawn as a QPushButton.
            ui::View* start = ui::Application::shared()
                                  .window()
                                  ->rootViewController()
                                  .topViewController()
                                  ->views()[4]
                                  .get();
            homeDrawn = dynamic_cast<QPushButton*>(frontEnd.widgetFor(*start)) != nullptr;
            // Quitting from inside the posted work ends the loop with code 0, which is what main
            // is expected to return.
            QCoreApplication::quit();
        });
    }).join();
    // If the posted work never runs, this timer exits the loop after ten seconds with code 3. The
    // check on main's result then fails instead of the test hanging.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(3); });

    EXPECT_EQ(ui::Application::main(desktoptest::QtTestApplication::argc(),
                                    desktoptest::QtTestApplication::argv(), nullptr,
                                    desktoptest::kDelegateClass),
              0);
    EXPECT_TRUE(ranOnMainThread);
    EXPECT_TRUE(windowShown);
    EXPECT_TRUE(homeDrawn);
    ASSERT_FALSE(desktoptest::Delegate::calls().empty());
    EXPECT_EQ(desktoptest::Delegate::calls().front(), "launch");
    EXPECT_EQ(desktoptest::Delegate::calls().back(), "terminate");
}

struct StateCase {
    const char* name;
    Qt::ApplicationState from;
    std::vector<Qt::ApplicationState> changes;
    Calls expected;
};

class AppStateTest : public AppLoopTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(AppStateTest, StateChangesReachTheDelegateAlongTheWholeRoad) {
    ASSERT_TRUE(ui::Application::launch(desktoptest::kDelegateClass));
    // Launch itself logs launch, so the log is cleared to leave only the state callbacks.
    desktoptest::Delegate::calls().clear();
    desktop::AppStateRelay relay(GetParam().from);
    for (Qt::ApplicationState state : GetParam().changes)
        relay.apply(state);
    EXPECT_EQ(desktoptest::Delegate::calls(), GetParam().expected);
}

// Going from active to hidden passes through resign active before enter background. Coming back
// passes through enter foreground before become active. Suspended counts as background, and
// applying the state already held logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Roads, AppStateTest,
    ::testing::Values(
        StateCase{"BecomeActive", Qt::ApplicationInactive, {Qt::ApplicationActive}, {"become active"}},
        StateCase{"ResignAndReturn",
                  Qt::ApplicationActive,
                  {Qt::ApplicationInactive, Qt::ApplicationActive},
                  {"resign active", "become active"}},
        StateCase{"ToBackgroundAndBack",
                  Qt::ApplicationActive,
                  {Qt::ApplicationHidden, Qt::ApplicationActive},
                  {"resign active", "enter background", "enter foreground", "become active"}},
        StateCase{"SuspendedIsBackground",
                  Qt::ApplicationInactive,
                  {Qt::ApplicationSuspended, Qt::ApplicationInactive},
                  {"enter background", "enter foreground"}},
        StateCase{"SameStateSaysNothing", Qt::ApplicationActive, {Qt::ApplicationActive}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The application is never launched here, so the relay's state change and terminate must leave the
// log empty.
TEST_F(AppLoopTest, NothingReachesADelegateBeforeLaunch) {
    desktop::AppStateRelay relay(Qt::ApplicationInactive);
    relay.apply(Qt::ApplicationActive);
    relay.terminate();
    EXPECT_TRUE(desktoptest::Delegate::calls().empty());
}

} // namespace
