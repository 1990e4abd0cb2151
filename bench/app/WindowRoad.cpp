/*
 * Drives the app's real window through clockings with simulated clicks and badge images, against a
 * clocking server seeded from kSeed. The constructor starts the server, builds the environment
 * around a Qt front end that uses no camera, launches it and writes one badge image per code.
 * clockOnce then walks through the account scan, the operator scan and Yes, then the clock-in or
 * clock-out screen, the save and OK, with a waitFor between steps. waitFor runs a nested event
 * loop that tests its condition every millisecond and throws after ten seconds, naming the top
 * screen. idle() joins three checks (the worker pool, the main queue and the loading dialog), so a
 * step waits until all three are quiet.
 */
#include "WindowRoad.h"

#include "RoadSeed.h"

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
#include "tools/clocking-service/ClockingStore.h"

#include <QApplication>
#include <QEventLoop>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace road {
namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The widget of this name on the page shown now; pages shown before may still await deletion.
template <class Widget>
Widget* visibleChild(const QWidget& window, const char* name) {
    for (Widget* widget : window.findChildren<Widget*>(name))
        if (widget->isVisible())
            return widget;
    return nullptr;
}

// A scripted service that knows a last position; a fresh one for each clocking, so that its record
// of calls does not grow.
std::unique_ptr<location::LocationService> scriptedLocation() {
    return std::make_unique<location::ScriptedLocationService>(
        location::ScriptedLocationService::Script{.lastKnown = location::Position{52.370216, 4.895168}});
}

// A plain function without captures, so waitFor and settle can take it directly.
bool idle() {
    return task::WorkerPool::isIdle() && ui::MainQueue::pendingCount() == 0 && !ui::Dialogs::loading();
}

} // namespace

WindowRoad::WindowRoad(int& argc, char** argv, std::filesystem::path badgeFolder)
    : badges_{std::move(badgeFolder)} {
    server_ = std::make_unique<clocking::ClockingServer>(clocking::ClockingStore::fromSeed(kSeed));
    // Port 0 lets the server choose a free port; baseAddress() then gives the address the app is
    // pointed at.
    if (!server_->start(0))
        throw std::runtime_error("the local clocking service did not start");
    auto frontEnd =
        std::make_unique<ferntally::QtAppFrontEnd>(argc, argv, scanner::ScannerWidget::CameraUse::None);
    // Taken before the move, since frontEnd is empty once the environment owns it; frontEnd_ and
    // scanner_ stay valid only while environment_ lives.
    ferntally::QtAppFrontEnd& window = *frontEnd;
    environment_ = std::make_unique<ferntally::AppEnvironment>(
        ferntally::AppEnvironment::Options{.frontEnd = std::move(frontEnd),
                                           .locationService = scriptedLocation(),
                                           .serviceBase = server_->baseAddress()});
    frontEnd_ = &window.frontEnd();
    scanner_ = window.scannerHost();
    if (!environment_->launch())
        throw std::runtime_error("the app did not launch");
    // Each badge is named after its code, e.g. ACC-1001.png in the badge folder, which is the path
    // scanBadge opens.
    for (const char* code : {kAccount, kOperator})
        if (!badges::writeBadge((badges_ / code).string() + ".png", code, code))
            throw std::runtime_error(std::string("could not write the badge of ") + code);
}

// The environment, declared after the service, goes first, once the work under way has ended.
WindowRoad::~WindowRoad() {
    // Members are then destroyed in reverse order of declaration, so environment_ goes before
    // server_.
    settle();
}

void WindowRoad::clockOnce() {
    scanBadge("btnStart", kAccount);
    waitFor([this] { return topScreen() == "PartTwoController"; }, "the operator screen");
    scanBadge("btnStartScan", kOperator);
    clickAlertButton("Yes");
    // The wait ends on any screen other than the operator screen: the clock-in screen when no
    // clocking is open, the clock-out screen otherwise.
    waitFor([this] { return idle() && topScreen() != "PartTwoController"; }, "the clocking screen");

    if (topScreen() == "SummaryController") {
        auto* picker = visibleChild<QListWidget>(*frontEnd_->window(), "pvCodes");
        if (!picker || picker->count() <= kCodeRow)
            throw std::runtime_error("the clock-in screen shows no codes");
        // The rows have places only once the new page is laid out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        // Clicks the centre of row kCodeRow (1, as row 0 is the placeholder) in viewport
        // coordinates, the ones visualItemRect answers in.
        QTest::mouseClick(picker->viewport(), Qt::LeftButton, {},
                          picker->visualItemRect(picker->item(static_cast<int>(kCodeRow))).center());
        click(button("btnSaveIn"), "btnSaveIn");
    } else {
        click(button("btnSaveOut"), "btnSaveOut");
        clickAlertButton("Yes");
    }
    waitFor([this] { return idle() && !ui::AlertView::presented().empty(); }, "the save alert");
    // Any title but the success title counts as a failed save, and the alert's message goes into
    // the exception.
    if (ui::AlertView::presented().front()->title() != texts::kSaveSuccessTitle)
        throw std::runtime_error("the save ended in '" + ui::AlertView::presented().front()->message() + "'");
    clickAlertButton(qs(texts::kOk));
    waitFor([this] { return idle() && topScreen() == "ViewController"; }, "the home screen");
    // A fresh record of requests and a fresh shared location service keep both records from
    // growing from one clocking to the next.
    server_->clearRequests();
    location::LocationService::setShared(scriptedLocation());
}

void WindowRoad::settle() {
    waitFor(idle, "the end of background work");
    // Deletions posted by deleteLater are sent here explicitly, so pages released during the road
    // are gone before settle returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void WindowRoad::scanBadge(const char* scanButton, const std::string& code) {
    click(button(scanButton), scanButton);
    // The scanner host has a screen only once the scan button's action has opened it.
    waitFor([this] { return scanner_->screen() != nullptr; }, "the scanner screen");
    // openImage reads the badge file as if the camera had seen it; false means no code was read
    // from it.
    if (!scanner_->screen()->openImage(QString::fromStdString((badges_ / code).string() + ".png")))
        throw std::runtime_error("the badge of " + code + " was not read");
    waitFor(idle, "the end of the scan");
}

void WindowRoad::clickAlertButton(const QString& title) {
    waitFor([&] { return alertButton(title) != nullptr; }, "the alert button " + title.toStdString());
    click(alertButton(title), "an alert button");
    waitFor(idle, "the end of the alert's work");
}

void WindowRoad::click(QPushButton* button, const char* what) {
    // A null button is one not visible on the current page, and the message names the screen shown
    // instead.
    if (!button)
        throw std::runtime_error(std::string("no button ") + what + " on " + topScreen());
    QTest::mouseClick(button, Qt::LeftButton);
}

QPushButton* WindowRoad::button(const char* outlet) const {
    return visibleChild<QPushButton>(*frontEnd_->window(), outlet);
}

QPushButton* WindowRoad::alertButton(const QString& title) const {
    // Matches on the visible caption rather than an object name; the first visible button with
    // that text wins.
    for (auto* b : frontEnd_->window()->findChildren<QPushButton*>())
        if (b->isVisible() && b->text() == title)
            return b;
    return nullptr;
}

std::string WindowRoad::topScreen() const {
    return ui::Application::shared().window()->rootViewController().topViewController()->className();
}

// Runs an event loop, as the app's own loop runs, so that widgets released with deleteLater are
// deleted as they are in the app; processEvents() alone, outside any loop, never deletes them.
void WindowRoad::waitFor(const std::function<bool()>& done, const std::string& what) {
    // A condition that already holds returns at once, without starting a loop.
    if (done())
        return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.exit(0);
    });
    // The ten-second limit exits the loop with 1, the poll exits it with 0, and exec's result
    // tells the two apart.
    QTimer::singleShot(10000, &loop, [&] { loop.exit(1); });
    // A 1 ms interval, so the condition is tested about every millisecond while events are handled
    // between tests.
    poll.start(1);
    if (loop.exec() != 0)
        throw std::runtime_error("waited in vain for " + what + "; the top screen is a " + topScreen());
}

} // namespace road
