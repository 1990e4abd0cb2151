/*
 * Keeps the content area and the overlays as children of the window, each resized to cover it.
 * childEvent watches for other widget children and adopts them as the overlay widget. Screen pages
 * and overlay widgets are hidden at once and deleted later, because the one going may be handling
 * a click.
 */
#include "platform/desktop/PhoneWindow.h"

#include "platform/desktop/AlertOverlay.h"
#include "platform/desktop/LoadingOverlay.h"
#include "platform/desktop/ScreenView.h"
#include "platform/desktop/Theme.h"

#include <QChildEvent>
#include <QVBoxLayout>

namespace desktop {
namespace {

// Hidden at once, deleted once control is back in the event loop: the widget may be the sender
// of the click whose handler is running.
void release(QWidget* widget) {
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}

} // namespace

PhoneWindow::PhoneWindow() {
    setObjectName(QStringLiteral("phoneWindow"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Theme::styleSheet());
    resize(Theme::kWindowWidth, Theme::kWindowHeight);
    setMinimumSize(280, 420);

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("contentArea"));
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    loading_ = new LoadingOverlay(this);
    alerts_ = new AlertOverlay(this);
    restack();
}

void PhoneWindow::showScreen(ui::ViewController* screen) {
    // Removed from the layout first, so the layout keeps no entry for a page queued for deletion.
    if (screen_)
        content_->layout()->removeWidget(screen_);
    release(screen_);
    screen_ = screen ? new ScreenView(*screen, content_) : nullptr;
    if (screen_) {
        content_->layout()->addWidget(screen_);
        screen_->show();
    }
}

void PhoneWindow::showOverlayWidget(QWidget* widget) {
    // Passing the current widget again does nothing; otherwise it would be released and then
    // adopted.
    if (widget == overlay_)
        return;
    removeOverlayWidget();
    if (!widget)
        return;
    // overlay_ is set in adoptOverlay before show(), so the ChildPolished event that follows finds
    // the widget already ours.
    widget->setParent(this);
    adoptOverlay(widget);
    widget->show();
}

void PhoneWindow::adoptOverlay(QWidget* widget) {
    overlay_ = widget;
    // Sized to the window now; later sizes come from resizeEvent.
    widget->setGeometry(rect());
    restack();
    // Keys must not reach a button of the screen beneath.
    widget->setFocus();
}

void PhoneWindow::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // A child is polished when it is first shown, by then fully constructed.
    if (event->type() != QEvent::ChildPolished || !event->child()->isWidgetType())
        return;
    auto* child = static_cast<QWidget*>(event->child());
    const bool ours = child == content_ || child == loading_ || child == alerts_ || child == overlay_;
    // Top-level children such as dialogs are windows of their own and are not adopted.
    if (!ours && !child->isWindow())
        adoptOverlay(child);
}

void PhoneWindow::removeOverlayWidget() {
    release(overlay_);
    overlay_ = nullptr;
}

QWidget* PhoneWindow::inputFront() const {
    // An alert takes input even over an overlay widget; the indicator is not returned here,
    // because inputBlocked drops all input while it is up.
    if (!alerts_->isHidden())
        return alerts_;
    // A hidden overlay gives nullptr, which lets the screen take input again.
    return overlay_ && !overlay_->isHidden() ? overlay_.data() : nullptr;
}

void PhoneWindow::resizeEvent(QResizeEvent*) {
    // overlay_ turns null once its widget is deleted and is then skipped.
    for (QWidget* layer :
         {content_, overlay_.data(), static_cast<QWidget*>(loading_), static_cast<QWidget*>(alerts_)})
        if (layer)
            layer->setGeometry(rect());
}

void PhoneWindow::restack() {
    content_->lower();
    if (overlay_)
        overlay_->raise();
    loading_->raise();
    alerts_->raise();
}

} // namespace desktop
