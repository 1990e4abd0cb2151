/*
 * Wires the ui layer's hooks and Qt's event loop together at construction and takes them down
 * again at destruction, with the hooks removed in reverse order. Log events drive three sync
 * methods. Each reads ui state (the top of the navigation stack, the front of the alert list, the
 * loading text) and pushes it to the PhoneWindow. After an overlay changes, the layers are
 * restacked. Blocking waits may nest; blockingDepth_ counts them, and the input gate reads that
 * count through inputBlocked().
 */
#include "platform/desktop/FrontEnd.h"

#include "platform/desktop/AlertOverlay.h"
#include "platform/desktop/LoadingOverlay.h"
#include "platform/desktop/PhoneWindow.h"
#include "platform/desktop/ScreenView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlockingWait.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NavigationController.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace desktop {
namespace {

// A function-local static: one slot for the process, set by the constructor and cleared by the
// destructor.
FrontEnd*& live() {
    static FrontEnd* frontEnd = nullptr;
    return frontEnd;
}

// Gives nullptr when an application already exists, so ownedApplication_ stays empty and that
// application is not destroyed with the FrontEnd.
std::unique_ptr<QApplication> applicationFor(int& argc, char** argv) {
    if (QApplication::instance())
        return nullptr;
    return std::make_unique<QApplication>(argc, argv);
}

// A wake that went missing would leave a blocking wait asleep; this bounds the nap.
constexpr int kBlockingPollMs = 50;

} // namespace

// Members initialise in declaration order, so the QApplication exists before PhoneWindow, a
// widget, is built.
FrontEnd::FrontEnd(int& argc, char** argv)
    : ownedApplication_{applicationFor(argc, argv)}, window_{std::make_unique<PhoneWindow>()},
      gate_{[this] { return inputBlocked(); }, [this] { return window_->inputFront(); }},
      relay_{QGuiApplication::applicationState()} {
    live() = this;
    qApp->installEventFilter(&gate_);
    qApp->installEventFilter(&keyboardReturn_);
    // Connected with context_ as receiver, so the connections end when that member is destroyed
    // with the FrontEnd.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &context_,
                     [this](Qt::ApplicationState state) { relay_.apply(state); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &context_, [this] { relay_.terminate(); });
    ui::MainQueue::setWakeHook([this] { pump_.wake(); });
    ui::BlockingWait::setHost([this](const std::function<bool()>& finished) { waitBlocking(finished); });
    ui::Application::setRunLoop([this] { return exec(); });
    ui::EventLog::shared().addObserver(this);
    // A page left behind to be deleted later must not outlive its screen.
    ui::NavigationController::setReleaseHook([this](const ui::ViewController& screen) {
        // Released pages are still children until their deferred deletion runs, so a page of the
        // released screen is deleted here at once.
        for (auto* page : window_->contentArea()->findChildren<ScreenView*>(Qt::FindDirectChildrenOnly))
            if (&page->screen() == &screen)
                delete page;
    });
    // Steps queued before the wake hook was set woke nothing, so one drain is posted now.
    if (ui::MainQueue::pendingCount() > 0)
        pump_.wake();
}

FrontEnd::~FrontEnd() {
    // Hooks go first, so no ui call reaches the window or pump while they are torn down.
    ui::NavigationController::setReleaseHook({});
    ui::EventLog::shared().removeObserver(this);
    ui::Application::setRunLoop({});
    ui::BlockingWait::setHost({});
    ui::MainQueue::setWakeHook({});
    qApp->removeEventFilter(&keyboardReturn_);
    qApp->removeEventFilter(&gate_);
    window_.reset();
    live() = nullptr;
}

FrontEnd* FrontEnd::current() {
    return live();
}

QWidget* FrontEnd::window() const {
    return window_.get();
}

void FrontEnd::setWindowTitle(std::string_view title) {
    window_->setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

QWidget* FrontEnd::contentArea() const {
    return window_->contentArea();
}

void FrontEnd::showOverlayWidget(QWidget* widget) {
    window_->showOverlayWidget(widget);
}

void FrontEnd::removeOverlayWidget() {
    window_->removeOverlayWidget();
}

QWidget* FrontEnd::overlayWidget() const {
    return window_->overlayWidget();
}

void FrontEnd::showWindow() {
    // With false the page is rebuilt only when the top screen differs from the one shown.
    syncScreen(false);
    syncAlert();
    syncLoading();
    window_->show();
}

int FrontEnd::exec() {
    showWindow();
    return QApplication::exec();
}

bool FrontEnd::grabPng(const QString& path) {
    // Posted events run first, then layout requests are flushed, so the grab sees final geometry
    // without replaying user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return window_->grab().save(path, "PNG");
}

QWidget* FrontEnd::widgetFor(const ui::View& view) const {
    ScreenView* screen = window_->screenView();
    return screen ? screen->widgetFor(view) : nullptr;
}

bool FrontEnd::inputBlocked() const {
    return blockingDepth_ > 0 || ui::Dialogs::loading().has_value();
}

void FrontEnd::eventLogged(const ui::Event& event) {
    switch (event.kind) {
    case ui::EventKind::ScreenPushed:
        // A pushed screen is redrawn even when the same controller is on top again.
        syncScreen(true);
        break;
    case ui::EventKind::AlertShown:
        // Only the oldest alert is shown, so a newer one waits; a closed alert always resyncs,
        // since it may be the one shown.
        if (!window_->alertLayer().alert())
            syncAlert();
        break;
    case ui::EventKind::AlertClosed:
        syncAlert();
        break;
    case ui::EventKind::LoadingShown:
    case ui::EventKind::LoadingHidden:
        syncLoading();
        break;
    default:
        break;
    }
}

void FrontEnd::viewChanged(ui::View& view) {
    if (ScreenView* screen = window_->screenView())
        screen->viewChanged(view);
}

void FrontEnd::waitBlocking(const std::function<bool()>& finished) {
    // Restores the counter on any exit, throw included; a wait nested in another raises it to 2.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth{d} { ++depth; }
        ~Depth() { --depth; }
    } depth{blockingDepth_};
    // The timer's ticks end WaitForMoreEvents at least every 50 ms, so finished() is checked again
    // even with no other event.
    QTimer poll;
    poll.start(kBlockingPollMs);
    // All events are processed, input included, so that input reaches the gate and is dropped now;
    // excluding it would only defer it and replay a tap once the wait is over.
    while (!finished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Drains steps directly as well, in case their wake never posted a drain.
        ui::MainQueue::runUntilIdle();
    }
}

void FrontEnd::syncScreen(bool force) {
    ui::Window* window = ui::Application::shared().window();
    ui::ViewController* top = window ? window->rootViewController().topViewController() : nullptr;
    ScreenView* shown = window_->screenView();
    // Example: the same controller still on top with force false keeps its page.
    if (force || !shown || &shown->screen() != top)
        window_->showScreen(top);
}

void FrontEnd::syncAlert() {
    const auto& alerts = ui::AlertView::presented();
    // An empty list gives nullptr, which hides the alert layer.
    window_->alertLayer().present(alerts.empty() ? nullptr : alerts.front().get());
    window_->restack();
}

void FrontEnd::syncLoading() {
    const auto& text = ui::Dialogs::loading();
    if (text)
        window_->loadingLayer().present(QString::fromStdString(*text));
    else
        window_->loadingLayer().dismiss();
    // Restacking keeps the alerts above the indicator whichever was raised last.
    window_->restack();
}

} // namespace desktop
