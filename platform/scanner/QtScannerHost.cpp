#include "platform/scanner/QtScannerHost.h"

#include <QEvent>
#include <QWidget>

namespace scanner {

QtScannerHost::QtScannerHost(QWidget& window, ScannerWidget::CameraUse cameraUse)
    : window_(window), cameraUse_(cameraUse) {
    window_.installEventFilter(this);
}

QtScannerHost::~QtScannerHost() {
    window_.removeEventFilter(this);
    if (screen_)
        screen_->cancel();
    delete screen_.data();
}

void QtScannerHost::present(const ScanRequest& request, Answer answer) {
    if (screen_) {
        // The scan that showed the screen up now has yet to close it; that close must not take the
        // new screen down.
        ++closesOwed_;
        closeScreen();
    }
    // With a custom overlay the caller draws its own texts, so the built-in ones stay empty.
    const QString top = request.useCustomOverlay ? QString() : QString::fromStdString(request.topText);
    const QString bottom = request.useCustomOverlay ? QString() : QString::fromStdString(request.bottomText);
    auto* screen = new ScannerWidget(top, bottom, &window_, cameraUse_);
    screen_ = screen;
    QObject::connect(
        screen, &ScannerWidget::answered, screen,
        [answer = std::move(answer)](std::optional<std::string> text) { answer(std::move(text)); });
    screen->setGeometry(window_.rect());
    screen->show();
    screen->raise();
    screen->setFocus();
}

void QtScannerHost::dismiss() {
    if (closesOwed_ > 0) {
        --closesOwed_;
        return;
    }
    closeScreen();
}

void QtScannerHost::closeScreen() {
    if (!screen_)
        return;
    // A screen closed before it answered answers nothing, so the scan waiting on it ends.
    screen_->cancel();
    screen_->hide();
    screen_->deleteLater();
    screen_ = nullptr;
}

bool QtScannerHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Resize && screen_)
        screen_->setGeometry(window_.rect());
    return QObject::eventFilter(watched, event);
}

} // namespace scanner
