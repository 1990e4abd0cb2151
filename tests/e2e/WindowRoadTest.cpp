// The whole road of a clock-in and a clock-out in the Qt window, offscreen, against the local
// clocking service: badges opened as images in the scanner screen, buttons clicked as a person
// would. It saves a PNG of every screen and alert of the road into the build folder.

#include "app/AppEnvironment.h"
#include "app/QtAppFrontEnd.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/scanner/QtScannerHost.h"
#include "platform/task/WorkerPool.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MainQueue.h"
#include "resources/Texts.h"
#include "testing/ScriptedLocationService.h"
#include "tools/badges/BadgeWriter.h"
#include "tools/clocking-service/ClockingServer.h"
#include "tools/clocking-service/ClockingStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WindowRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<clocking::ClockingServer>(
            clocking::ClockingStore::fromSeed(readFile(FERNTALLY_DEMO_SEED)));
        ASSERT_TRUE(server->start(0));
        auto window =
            std::make_unique<ferntally::QtAppFrontEnd>(argc, argv, scanner::ScannerWidget::CameraUse::None);
        ferntally::QtAppFrontEnd& app = *window;
        environment = std::make_unique<ferntally::AppEnvironment>(ferntally::AppEnvironment::Options{
            .frontEnd = std::move(window),
            .locationService = std::make_unique<location::ScriptedLocationService>(
                location::ScriptedLocationService::Script{.lastKnown = location::Position{51.5, -0.12}}),
            .serviceBase = server->baseAddress(),
        });
        frontEnd = &app.frontEnd();
        scannerHost = app.scannerHost();
        ASSERT_TRUE(environment->launch());

        fs::create_directories(kShots);
        for (const char* code : {"ACC-1001", "OP-100"})
            ASSERT_TRUE(badges::writeBadge(badge(code), code, code));
    }

    void TearDown() override {
        waitFor([] { return task::WorkerPool::isIdle(); });
        environment.reset();
        server.reset();
    }

    // Each test process draws its own badges, so tests running side by side never read a half-written one.
    static std::string badge(const std::string& code) {
        return (kShots / ("badge-" + std::to_string(::getpid()) + "-" + code + ".png")).string();
    }

    // Runs Qt's loop (which drains the main-thread queue) until `done`, for at most ten seconds.
    bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > 10000)
                return false;
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    void shot(const char* name) {
        EXPECT_TRUE(frontEnd->grabPng(QString::fromStdString((kShots / name).string())));
    }

    QPushButton* button(const char* outlet) { return frontEnd->window()->findChild<QPushButton*>(outlet); }

    QPushButton* alertButton(const QString& title) {
        for (auto* b : frontEnd->window()->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == title && b->parentWidget() &&
                b->window() == frontEnd->window())
                return b;
        return nullptr;
    }

    void click(QPushButton* b) {
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    std::string topScreen() {
        return ui::Application::shared().window()->rootViewController().topViewController()->className();
    }

    void scanBadge(const char* scanButton, const std::string& code, const char* shotOfScanner = nullptr) {
        click(button(scanButton));
        ASSERT_TRUE(waitFor([&] { return scannerHost->screen() != nullptr; }));
        if (shotOfScanner)
            shot(shotOfScanner);
        ASSERT_TRUE(scannerHost->screen()->openImage(QString::fromStdString(badge(code))));
        ASSERT_TRUE(waitFor([&] {
            return task::WorkerPool::isIdle() && ui::MainQueue::pendingCount() == 0 &&
                   !ui::Dialogs::loading();
        }));
    }

    void clickAlert(const QString& title) {
        ASSERT_TRUE(waitFor([&] { return alertButton(title) != nullptr; })) << title.toStdString();
        click(alertButton(title));
        ASSERT_TRUE(waitFor([] { return task::WorkerPool::isIdle() && ui::MainQueue::pendingCount() == 0; }));
    }

    // The road to the clock-in screen of OP-100 on ACC-1001, with the first code chosen.
    void openClockInWithACodeChosen() {
        scanBadge("btnStart", "ACC-1001");
        scanBadge("btnStartScan", "OP-100");
        clickAlert("Yes");
        ASSERT_EQ(topScreen(), "SummaryController");
        auto* picker = frontEnd->window()->findChild<QListWidget*>("pvCodes");
        QTest::mouseClick(picker->viewport(), Qt::LeftButton, {},
                          picker->visualItemRect(picker->item(1)).center());
    }

    std::size_t requestsOf(clocking::Operation operation) {
        std::size_t n = 0;
        for (const auto& r : server->requests())
            n += r.operation == operation;
        return n;
    }

    inline static int argc = 1;
    inline static char arg0[] = "ferntally-e2e";
    inline static char* argv[] = {arg0, nullptr};
    inline static const fs::path kShots = fs::path(FERNTALLY_SHOTS_DIR);

    std::unique_ptr<clocking::ClockingServer> server;
    std::unique_ptr<ferntally::AppEnvironment> environment;
    desktop::FrontEnd* frontEnd = nullptr;
    scanner::QtScannerHost* scannerHost = nullptr;
};

TEST_F(WindowRoadTest, APersonClocksInAndOutThroughTheWindow) {
    shot("01-home.png");
    scanBadge("btnStart", "ACC-1001", "02-scanner.png");
    ASSERT_EQ(topScreen(), "PartTwoController");
    shot("03-operator.png");

    scanBadge("btnStartScan", "OP-100");
    ASSERT_TRUE(waitFor([&] { return alertButton("Yes") != nullptr; }));
    shot("04-operator-question.png");
    clickAlert("Yes");
    ASSERT_EQ(topScreen(), "SummaryController");

    auto* picker = frontEnd->window()->findChild<QListWidget*>("pvCodes");
    ASSERT_NE(picker, nullptr);
    ASSERT_GE(picker->count(), 2);
    QTest::mouseClick(picker->viewport(), Qt::LeftButton, {},
                      picker->visualItemRect(picker->item(1)).center());
    shot("05-clock-in.png");
    click(button("btnSaveIn"));
    ASSERT_TRUE(waitFor(
        [&] { return alertButton(QString::fromUtf8(texts::kOk.data(), texts::kOk.size())) != nullptr; }));
    shot("06-saved.png");
    EXPECT_EQ(server->openClockings().size(), 2u);
    clickAlert("OK");
    ASSERT_EQ(topScreen(), "ViewController");

    scanBadge("btnStart", "ACC-1001");
    scanBadge("btnStartScan", "OP-100");
    clickAlert("Yes");
    ASSERT_EQ(topScreen(), "SummaryOutController");
    shot("07-clock-out.png");
    click(button("btnSaveOut"));
    ASSERT_TRUE(waitFor([&] { return alertButton("Yes") != nullptr; }));
    shot("08-clock-out-question.png");
    clickAlert("Yes");
    ASSERT_TRUE(waitFor([&] { return alertButton("OK") != nullptr; }));
    EXPECT_EQ(server->openClockings().size(), 1u);
    clickAlert("OK");
    EXPECT_EQ(topScreen(), "ViewController");
}

TEST_F(WindowRoadTest, TapsMadeWhileASaveIsRunningAreDroppedNotReplayed) {
    ASSERT_NO_FATAL_FAILURE(openClockInWithACodeChosen());

    server->failNext(clocking::Fault::delayed(std::chrono::milliseconds(600)));
    QPushButton* save = button("btnSaveIn");
    bool secondTapMade = false;
    QTimer::singleShot(200, [&] {
        QTest::mouseClick(save, Qt::LeftButton);
        secondTapMade = true;
    });
    click(save);
    ASSERT_TRUE(waitFor([&] { return alertButton("OK") != nullptr; }));
    shot("09-saved-after-slow-reply.png");
    EXPECT_TRUE(secondTapMade);
    // Let anything that might have been queued come through before counting.
    QTest::qWait(300);
    EXPECT_EQ(requestsOf(clocking::Operation::ClockIn), 1u);
}

TEST_F(WindowRoadTest, ASaveWhoseAnswerIsLostSaysSoGoesHomeAndTheNextScanShowsWhatWasRecorded) {
    ASSERT_NO_FATAL_FAILURE(openClockInWithACodeChosen());

    server->failNext(clocking::Fault::carriedOutThenCutOff());
    click(button("btnSaveIn"));
    ASSERT_TRUE(waitFor([&] { return alertButton("OK") != nullptr; }));
    ASSERT_FALSE(ui::AlertView::presented().empty());
    EXPECT_EQ(ui::AlertView::presented().front()->title(), texts::kSaveUnknownTitle);
    shot("10-save-unknown.png");
    clickAlert("OK");
    EXPECT_EQ(topScreen(), "ViewController");

    scanBadge("btnStart", "ACC-1001");
    scanBadge("btnStartScan", "OP-100");
    clickAlert("Yes");
    EXPECT_EQ(topScreen(), "SummaryOutController");
}

} // namespace
