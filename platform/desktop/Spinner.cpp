/*
 * Paints a grey ring with an accent arc at angle_. A QBasicTimer, started on show and stopped on
 * hide, advances angle_ and repaints on each tick.
 */
#include "platform/desktop/Spinner.h"

#include "platform/desktop/Theme.h"

#include <QPainter>
#include <QTimerEvent>

namespace desktop {
namespace {
constexpr int kFrameMs = 16;
constexpr int kDegreesPerFrame = 6;
constexpr int kArcDegrees = 100;
constexpr qreal kPen = 4.5;
} // namespace

Spinner::Spinner(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by the pen width so the whole stroke stays inside the widget.
    const QRectF ring = QRectF(rect()).adjusted(kPen, kPen, -kPen, -kPen);
    painter.setPen(QPen(Theme::colour(Theme::Colour::Line), kPen));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Theme::colour(Theme::Colour::Accent), kPen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise; negating angle_ makes the
    // arc travel clockwise as angle_ grows.
    painter.drawArc(ring, -angle_ * 16, kArcDegrees * 16);
}

void Spinner::showEvent(QShowEvent*) {
    timer_.start(kFrameMs, this);
}

void Spinner::hideEvent(QHideEvent*) {
    timer_.stop();
}

void Spinner::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_.timerId())
        return QWidget::timerEvent(event);
    // At 6 degrees per 16 ms tick, a full turn takes 60 ticks, about 0.96 s; the modulo keeps
    // angle_ within 0 to 359.
    angle_ = (angle_ + kDegreesPerFrame) % 360;
    update();
}

} // namespace desktop
