/*
 * Dims the whole layer and centres the card, sizing it again whenever the layer resizes or a
 * subclass asks. Subclasses give the card through replaceCard and may reflow it in fitCard before
 * its height is measured.
 */
#include "platform/desktop/ModalLayer.h"

#include "platform/desktop/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace desktop {
namespace {
constexpr int kEdge = 24;
}

ModalLayer::ModalLayer(QWidget* parent, int maxCardWidth) : QWidget(parent), maxCardWidth_{maxCardWidth} {
    // Starts hidden; subclasses show it when they present.
    hide();
}

void ModalLayer::replaceCard(QWidget* card) {
    if (card_) {
        card_->hide();
        card_->deleteLater();
    }
    card_ = card;
    if (card_) {
        // The card is laid out before it is shown, so it first appears already sized and centred.
        card_->setParent(this);
        layoutCard();
        card_->show();
    }
}

void ModalLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::colour(Theme::Colour::Dim));
}

void ModalLayer::resizeEvent(QResizeEvent*) {
    layoutCard();
}

void ModalLayer::mousePressEvent(QMouseEvent* event) {
    // Accepting stops the press from going on to the parent widgets.
    event->accept();
}

void ModalLayer::layoutCard() {
    if (!card_)
        return;
    // Example: a layer 300 wide gives min(330, 300 − 48) = 252.
    const int width = qMin(maxCardWidth_, this->width() - 2 * kEdge);
    // fitCard gets the height less four edges, a tighter bound than the final cap of two edges.
    fitCard(width, height() - 4 * kEdge);
    card_->setFixedWidth(width);
    card_->adjustSize();
    // Example: a layer 600 high caps the card at 552, whatever its size hint.
    const QSize size(width, qMin(card_->sizeHint().height(), height() - 2 * kEdge));
    card_->setGeometry(
        QRect(QPoint((this->width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

} // namespace desktop
