// The whole road of a clock-in and a clock-out in the Qt window, offscreen, against the local
// clocking service: badges opened as images in the scanner screen, buttons clicked as a person
// would. It saves a PNG of every screen and alert of the road into the build folder.

#include "app/AppEnvironment.h"
#include "app/QtAppFrontEnd.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/location/QtLocationService.h"
#include "platform/scanner/QtScannerHost.h"
#include "platform/task/WorkerPool.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlockingWait.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MainQueue.h"
#include "resources/Texts.h"
#include "service/ServiceEndpoint.h"
#include "testing/ScriptedLocationService.h"
#include "tests/Hold.h"
#include "tests/SlowWake.h"
#include "tests/location/HandSource.h"
#include "tools/badges/BadgeWriter.h"
#include "tools/clocking-service/ClockingServer.h"
#include "tools/clocking-service/ClockingStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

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
            .locationService = makeLocationService(),
            .serviceBase = server->baseAddress(),
        });
        frontEnd = &app.frontEnd();
        scannerHost = app.scannerHost();
        ASSERT_TRUE(environment->launch());

        fs::create_directories(kShots);
        for (const char* code : {"ACC-1001", "OP-100"})
            ASSERT_TRUE(badges::writeBadge(badge(code), code, code));
    }

    // A location service that knows a last position, so that a lookup never waits for one.
    virtual std::unique_ptr<location::LocationService> makeLocationService() {
        return std::make_unique<location::ScriptedLocationService>(
            location::ScriptedLocationService::Script{.lastKnown = location::Position{51.5, -0.12}});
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

    // Runs `first` inside the app's own loop, then closes the window as its close button does, from
    // inside that loop, which then ends as in the app.
    void closeWindowFromTheAppsLoop(const std::function<void()>& first = {}) {
        bool quitByTest = false;
        QTimer::singleShot(0, frontEnd->window(), [&] {
            if (first)
                first();
            frontEnd->window()->close();
        });
        QTimer::singleShot(10000, qApp, [&] {
            quitByTest = true;
            QCoreApplication::quit();
        });
        QApplication::exec();
        ASSERT_FALSE(quitByTest) << "closing the window did not end the app's loop";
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

    // Clicks "Open image…" on the scanner screen and answers the file dialog it opens.
    QFileDialog* openImageDialog() {
        click(scannerHost->screen()->findChild<QPushButton*>("scannerOpenImage"));
        QFileDialog* dialog = nullptr;
        waitFor([&] { return (dialog = scannerHost->screen()->imageDialog()) != nullptr; });
        // A person types once the dialog has the keyboard.
        if (dialog && !waitFor([&] { return QApplication::activeWindow() == dialog; }))
            return nullptr;
        return dialog;
    }

    static QLineEdit* fileNameField(QFileDialog* dialog) {
        return dialog->findChild<QLineEdit*>("fileNameEdit");
    }

    // Keys as a person types them: to the window that has the keyboard, and in it to its focus widget,
    // never to a widget named here. Fails, typing nothing, when no window has the keyboard.
    static bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (!QGuiApplication::focusWindow())
            return false;
        QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
        return true;
    }

    static bool typeText(const std::string& text) {
        if (!QGuiApplication::focusWindow())
            return false;
        QTest::keyClicks(nullptr, QString::fromStdString(text));
        return true;
    }

    // Taps the scan button and opens the badge's image through the scanner screen's file dialog;
    // `taps` clicks on the scan button in a row, all before the scanner screen is up.
    void openBadge(const char* scanButton, const std::string& code, const char* shotOfScanner = nullptr,
                   int taps = 1) {
        for (int tap = 0; tap < taps; ++tap)
            click(button(scanButton));
        ASSERT_TRUE(waitFor([&] { return scannerHost->screen() != nullptr; }));
        if (shotOfScanner)
            shot(shotOfScanner);
        QFileDialog* dialog = openImageDialog();
        ASSERT_NE(dialog, nullptr);
        // The dialog opens with the keyboard in its file-name field, where a person types.
        ASSERT_EQ(QApplication::focusWidget(), fileNameField(dialog));
        QTest::keyClicks(fileNameField(dialog), QString::fromStdString(badge(code)));
        QTest::keyClick(fileNameField(dialog), Qt::Key_Return);
    }

    // The same, then waits until the lookup that follows has ended.
    void scanBadge(const char* scanButton, const std::string& code, const char* shotOfScanner = nullptr,
                   int taps = 1) {
        ASSERT_NO_FATAL_FAILURE(openBadge(scanButton, code, shotOfScanner, taps));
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

    // Scans the account's badge, then the operator's, and confirms the name: the fetch then opens the
    // clock-in or the clock-out screen.
    void scanAndConfirm(const std::string& account, const std::string& operatorCode) {
        ASSERT_NO_FATAL_FAILURE(scanBadge("btnStart", account));
        ASSERT_NO_FATAL_FAILURE(scanBadge("btnStartScan", operatorCode));
        ASSERT_NO_FATAL_FAILURE(clickAlert("Yes"));
    }

    // The road to the clock-in screen of OP-100 on ACC-1001, with the first code chosen.
    void openClockInWithACodeChosen() {
        scanAndConfirm("ACC-1001", "OP-100");
        ASSERT_EQ(topScreen(), "SummaryController");
        auto* picker = frontEnd->window()->findChild<QListWidget*>("pvCodes");
        QTest::mouseClick(picker->viewport(), Qt::LeftButton, {},
                          picker->visualItemRect(picker->item(1)).center());
    }

    // Every widget shown in the phone window ends at or before its right edge.
    void expectInsideWindow(const char* page) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget* window = frontEnd->window();
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->window() != window || !widget->isVisibleTo(window))
                continue;
            const int right = widget->mapTo(window, QPoint(widget->width(), 0)).x();
            EXPECT_LE(right, window->width()) << page << ": " << widget->metaObject()->className() << " "
                                              << widget->objectName().toStdString();
        }
    }

    // The label holds `text` as it was given, and lays out and paints each of its `lines` apart: it is
    // as tall as that many lines (a CR LF is one break, not two) and its ink forms that many bands.
    void expectLinesShownApart(QLabel* label, const std::string& text, int lines) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), text);
        const int lineHeight = label->fontMetrics().height();
        const QMargins margins = label->contentsMargins();
        const int textHeight = label->heightForWidth(label->width()) - margins.top() - margins.bottom();
        EXPECT_GE(textHeight, lines * lineHeight);
        EXPECT_LT(textHeight, (lines + 1) * lineHeight);
        EXPECT_GE(label->height(), textHeight);
        const QImage picture = label->grab().toImage();
        const QRgb background = picture.pixel(0, 0);
        int bands = 0;
        bool inInk = false;
        for (int y = 0; y < picture.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < picture.width() && !ink; ++x)
                ink = picture.pixel(x, y) != background;
            bands += ink && !inInk;
            inInk = ink;
        }
        EXPECT_EQ(bands, lines);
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

    scanAndConfirm("ACC-1001", "OP-100");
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

TEST_F(WindowRoadTest, ADoubleTapOnAScanButtonOpensOneScannerScreenAndGivesOneOutcome) {
    const auto scannersShown = [] {
        const auto& events = ui::EventLog::shared().events();
        return std::count_if(events.begin(), events.end(),
                             [](const ui::Event& e) { return e.kind == ui::EventKind::ScannerShown; });
    };
    ui::EventLog::shared().clear();
    scanBadge("btnStart", "ACC-1001", nullptr, 2);
    EXPECT_EQ(scannersShown(), 1);
    EXPECT_TRUE(ui::AlertView::presented().empty());
    ASSERT_EQ(topScreen(), "PartTwoController");

    scanBadge("btnStartScan", "OP-100", nullptr, 2);
    EXPECT_EQ(scannersShown(), 2);
    ASSERT_EQ(ui::AlertView::presented().size(), 1u);
    EXPECT_EQ(ui::AlertView::presented().front()->title(), texts::kConfirmationTitle);
    EXPECT_EQ(requestsOf(clocking::Operation::AccountLookup), 1u);
    EXPECT_EQ(requestsOf(clocking::Operation::OperatorCheck), 1u);
}

TEST_F(WindowRoadTest, LongCodesAndNamesStayInsideTheWindowOnEveryPageAndAlert) {
    const std::string account(60, 'A');
    const std::string name = "Maximiliana" + std::string(69, 'x');
    const std::string code = "OVERTIME-" + std::string(31, 'W');
    // A value from the service with line breaks of every kind, each word short enough to share a line.
    const std::string linedName = "Anna\nLee\r\nMae\rHart";
    ASSERT_EQ(name.size(), 80u);
    ASSERT_EQ(code.size(), 40u);
    const nlohmann::json seed = {
        {"accounts", {{{"number", account}, {"codes", {{{"code", code}, {"description", "Long"}}}}}}},
        {"operators",
         {{{"code", "OP-IN"}, {"name", name}, {"status", "ACTIVE"}, {"id", "1"}},
          {{"code", "OP-OUT"}, {"name", name}, {"status", "ACTIVE"}, {"id", "2"}},
          {{"code", "OP-LINES"}, {"name", linedName}, {"status", "ACTIVE"}, {"id", "3"}}}},
        {"openClockings",
         {{{"account", account}, {"operator", "OP-OUT"}, {"code", code}, {"minutesAgo", 30}}}}};
    server = std::make_unique<clocking::ClockingServer>(clocking::ClockingStore::fromSeed(seed.dump()));
    ASSERT_TRUE(server->start(0));
    ferntally::ServiceEndpoint::setBaseAddress(server->baseAddress());
    for (const std::string& badgeCode :
         {account, std::string("OP-IN"), std::string("OP-OUT"), std::string("OP-LINES")})
        ASSERT_TRUE(badges::writeBadge(badge(badgeCode), badgeCode, badgeCode));

    struct ClockInRow {
        const char* operatorCode;
        const char* questionShot;
        const char* clockInShot;
        int operatorLines; // the lines the operator's label shows where its text sets them, else 0
    };
    for (const ClockInRow& row :
         {ClockInRow{"OP-IN", "10-long-operator-question.png", "11-long-clock-in.png", 0},
          ClockInRow{"OP-LINES", nullptr, "11-line-breaks-clock-in.png", 4}}) {
        SCOPED_TRACE(row.operatorCode);
        scanBadge("btnStart", account);
        scanBadge("btnStartScan", row.operatorCode);
        ASSERT_TRUE(waitFor([&] { return alertButton("Yes") != nullptr; }));
        expectInsideWindow("operator question");
        if (row.questionShot)
            shot(row.questionShot);
        clickAlert("Yes");
        ASSERT_EQ(topScreen(), "SummaryController");
        expectInsideWindow("clock-in");
        shot(row.clockInShot);
        if (row.operatorLines > 0)
            expectLinesShownApart(frontEnd->window()->findChild<QLabel*>("txtOperator"),
                                  row.operatorCode + std::string(texts::kOperatorSeparator) + linedName,
                                  row.operatorLines);
        auto* picker = frontEnd->window()->findChild<QListWidget*>("pvCodes");
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(button("btnSaveIn")->width(), picker->width());
        EXPECT_EQ(button("btnCancelIn")->width(), picker->width());
        EXPECT_EQ(picker->width(), frontEnd->window()->width() - 2 * 24);
        click(button("btnCancelIn"));
        ASSERT_TRUE(waitFor([&] { return topScreen() == "ViewController"; }));
    }

    scanAndConfirm(account, "OP-OUT");
    ASSERT_EQ(topScreen(), "SummaryOutController");
    expectInsideWindow("clock-out");
    shot("12-long-clock-out.png");
    EXPECT_EQ(button("btnSaveOut")->width(), frontEnd->window()->width() - 2 * 24);
    click(button("btnSaveOut"));
    ASSERT_TRUE(waitFor([&] { return alertButton("Yes") != nullptr; }));
    expectInsideWindow("clock-out question");
    shot("13-long-clock-out-question.png");
    clickAlert("Yes");
    ASSERT_TRUE(waitFor([&] { return alertButton("OK") != nullptr; }));
    expectInsideWindow("clocked out");
    shot("14-long-clocked-out.png");
    clickAlert("OK");
}

TEST_F(WindowRoadTest, EscapeLeavesTheImageDialogAndTheScannerScreenStillTakesInput) {
    click(button("btnStart"));
    ASSERT_TRUE(waitFor([&] { return scannerHost->screen() != nullptr; }));
    QFileDialog* dialog = openImageDialog();
    ASSERT_NE(dialog, nullptr);
    // Qt's own look: no style sheet of the app's reaches the dialog's buttons.
    for (auto* dialogButton : dialog->findChildren<QPushButton*>())
        EXPECT_STRNE(dialogButton->style()->metaObject()->className(), "QStyleSheetStyle");
    QTest::keyClick(fileNameField(dialog), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return scannerHost->screen()->imageDialog() == nullptr; }));
    EXPECT_FALSE(scannerHost->screen()->hasAnswered());
    // The keyboard is back with the phone window, with no window manager to hand it back.
    EXPECT_TRUE(
        waitFor([&] { return QGuiApplication::focusWindow() == frontEnd->window()->windowHandle(); }));

    click(scannerHost->screen()->findChild<QPushButton*>("scannerCancel"));
    clickAlert(QString::fromUtf8(texts::kOk.data(), texts::kOk.size()));
    EXPECT_EQ(topScreen(), "ViewController");
    EXPECT_TRUE(server->requests().empty());
}

// With no window manager nobody gives the keyboard back to the image dialog when its own box
// closes; the app does, so a person can type on.
TEST_F(WindowRoadTest, AfterItsFileNotFoundBoxTheImageDialogTakesKeysAgainAndTheScanGoesAhead) {
    click(button("btnStart"));
    ASSERT_TRUE(waitFor([&] { return scannerHost->screen() != nullptr; }));
    ASSERT_NE(openImageDialog(), nullptr);
    // Return on a missing file opens the dialog's "File not found" box, which runs a loop of its own
    // until it closes. The watch closes the first box with Return, as a person would, once it has
    // the keyboard; a later box, or one that never gets the keyboard, it closes by itself, so the
    // test fails instead of hanging.
    std::vector<QString> boxes;
    bool boxTookKeys = false;
    int ticksWithoutKeyboard = 0;
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        const bool hasKeyboard = QGuiApplication::focusWindow() == box->windowHandle();
        if (!hasKeyboard && ++ticksWithoutKeyboard < 500)
            return;
        ticksWithoutKeyboard = 0;
        boxes.push_back(box->text());
        if (boxes.size() == 1 && hasKeyboard)
            boxTookKeys = pressKey(Qt::Key_Return);
        else
            box->reject();
    });
    boxWatch.start(10);
    ASSERT_TRUE(typeText(badge("NO-SUCH-BADGE")));
    ASSERT_TRUE(pressKey(Qt::Key_Return));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxTookKeys);
    EXPECT_TRUE(boxes.front().contains("NO-SUCH-BADGE")) << boxes.front().toStdString();
    QFileDialog* dialog = scannerHost->screen()->imageDialog();
    ASSERT_NE(dialog, nullptr);

    // The name typed before is still in the field: a person selects it and types over it.
    ASSERT_TRUE(pressKey(Qt::Key_A, Qt::ControlModifier)) << "no window has the keyboard";
    EXPECT_EQ(QApplication::focusWidget(), fileNameField(dialog));
    ASSERT_TRUE(typeText(badge("ACC-1001")));
    ASSERT_TRUE(pressKey(Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return topScreen() == "PartTwoController"; }));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(requestsOf(clocking::Operation::AccountLookup), 1u);
    // The dialog closed while its completion list had the keyboard; the phone window takes it back.
    EXPECT_TRUE(
        waitFor([&] { return QGuiApplication::focusWindow() == frontEnd->window()->windowHandle(); }));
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

    scanAndConfirm("ACC-1001", "OP-100");
    EXPECT_EQ(topScreen(), "SummaryOutController");
}

// Quitting while the scanner screen is up answers its scan with nothing, so no worker is left waiting
// and the process can end.
TEST_F(WindowRoadTest, QuittingWithTheScannerScreenUpLeavesNoWorkerWaiting) {
    click(button("btnStart"));
    ASSERT_TRUE(waitFor([&] { return scannerHost->screen() != nullptr; }));
    ASSERT_FALSE(task::WorkerPool::isIdle());
    environment.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task::WorkerPool::isIdle() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(task::WorkerPool::isIdle());
}

// The device's location service over a position source that never gives a fix, as a desktop
// location service without one does.
class SilentPositionSourceTest : public WindowRoadTest {
protected:
    std::unique_ptr<location::LocationService> makeLocationService() override {
        auto source = std::make_unique<HandSource>();
        silentSource = source.get();
        return std::make_unique<location::QtLocationService>(std::move(source));
    }

    HandSource* silentSource = nullptr;
};

// The window is closed as its close button does, from inside the app's own loop, which then ends as
// in the app. The position query waiting for its fix answers nothing at once, so the app ends within
// seconds rather than at the fix's time-out, and nothing the lookup's worker still reaches is freed
// under it (the address sanitizer build checks that).
TEST_F(SilentPositionSourceTest, ClosingTheWindowWhileThePositionQueryWaitsEndsTheAppWithinSeconds) {
    ASSERT_NO_FATAL_FAILURE(openBadge("btnStart", "ACC-1001"));
    ASSERT_TRUE(waitFor([&] { return ui::Dialogs::loading() && !silentSource->requests.empty(); }));
    ASSERT_FALSE(task::WorkerPool::isIdle());

    ASSERT_NO_FATAL_FAILURE(closeWindowFromTheAppsLoop());

    const auto start = std::chrono::steady_clock::now();
    environment.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(task::WorkerPool::isIdle());
}

// Every wake a worker makes of the window is slow, as on a loaded machine, and a drain of the queue is
// already on its way to the main thread (as when another post woke it first): the worker is held
// before its own wake until the main thread has taken the step it posted, then a few milliseconds more.
// A return home clicked while a job runs releases the screens beneath it; once the job has ended they
// are freed and the workers turn idle, and quitting then ends at once.
TEST_F(WindowRoadTest, WithEveryWorkerWakeSlowAScreenLeftByAReturnHomeIsFreedAndQuittingEndsPromptly) {
    ui::MainQueue::setHookBeforeWake([] {
        if (ui::MainQueue::isMainThread())
            return;
        QMetaObject::invokeMethod(
            qApp, [] { ui::MainQueue::runUntilIdle(); }, Qt::QueuedConnection);
        holdUntilTheMainThreadHasTakenTheStep();
    });
    ASSERT_NO_FATAL_FAILURE(scanBadge("btnStart", "ACC-1001"));
    Hold jobEnds;
    task::WorkerPool::post([&] { jobEnds.wait(std::chrono::seconds(10)); });
    click(button("btnBackToMain"));
    const auto& navigation = ui::Application::shared().window()->rootViewController();
    ASSERT_EQ(navigation.releasedCount(), 2u) << "the first home screen and the operator screen";
    // The sweep that the return home posted runs and finds the job under way.
    ASSERT_TRUE(waitFor([] { return ui::MainQueue::pendingCount() == 0; }));

    jobEnds.letGo();
    EXPECT_TRUE(waitFor([&] { return navigation.releasedCount() == 0 && task::WorkerPool::isIdle(); }))
        << "the released screen was not freed, or the workers never turned idle";
    ASSERT_NO_FATAL_FAILURE(closeWindowFromTheAppsLoop());
    const auto start = std::chrono::steady_clock::now();
    environment.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ui::MainQueue::setHookBeforeWake({});
}

// The last call a thread makes into the window is the window's wake hook, when it posts a step. A
// thread posting while the app quits is held inside that call, before the hook itself, until the app
// has been freed (the fault, which lets it go at once) or for a second. Quitting must wait for it.
class HeldWakeTest : public WindowRoadTest {
protected:
    void SetUp() override {
        WindowRoadTest::SetUp();
        ui::MainQueue::setHookBeforeWake([this] {
            if (!armed || ui::MainQueue::isMainThread() || held.exchange(true))
                return;
            inside = true;
            appFreedWhileHeld = appFreed.wait(std::chrono::seconds(1));
            letGo = true;
        });
    }
    void TearDown() override {
        ui::MainQueue::setHookBeforeWake({});
        WindowRoadTest::TearDown();
    }

    // Quits as the app does after `inLoop`, frees the app, and waits until the held thread has gone on.
    void quitAfter(const std::function<void()>& inLoop) {
        armed = true;
        ASSERT_NO_FATAL_FAILURE(closeWindowFromTheAppsLoop(inLoop));
        environment.reset();
        appFreed.letGo();
        ASSERT_TRUE(waitFor([&] { return letGo.load(); })) << "no thread was held inside the wake hook";
        EXPECT_FALSE(appFreedWhileHeld)
            << "the app was freed while a thread was inside its call into the window";
    }

    std::atomic<bool> armed{false};
    std::atomic<bool> held{false};
    std::atomic<bool> inside{false};
    std::atomic<bool> letGo{false};
    std::atomic<bool> appFreedWhileHeld{false};
    Hold appFreed;
};

// A job ends as the window closes; the no-jobs callback it runs (as the release sweep's does) posts a
// step, so the worker that ended the job wakes the window.
TEST_F(HeldWakeTest, QuittingWaitsForAWorkerInsideItsNoJobsCallbacksCallIntoTheWindow) {
    Hold jobEnds;
    task::WorkerPool::post([&] { jobEnds.wait(std::chrono::seconds(10)); });
    task::WorkerPool::whenNoJobs([] { ui::MainQueue::post([] {}); });
    ASSERT_NO_FATAL_FAILURE(quitAfter([&] {
        jobEnds.letGo();
        waitFor([&] { return inside.load(); });
    }));
    EXPECT_TRUE(task::WorkerPool::isIdle());
}

// A request made on the main thread ends, and the window closes at once; the wait's helper thread
// wakes the window as its last call.
TEST_F(HeldWakeTest, QuittingWaitsForAWaitsHelperInsideItsLastCallIntoTheWindow) {
    ASSERT_NO_FATAL_FAILURE(quitAfter([] { ui::BlockingWait::run([] {}); }));
}

} // namespace
