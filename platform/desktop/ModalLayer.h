#pragma once
// A full-window layer that dims what lies beneath and shows one card in its middle. Alerts and the
// loading indicator are drawn as such layers. Clicks on the dimmed area go nowhere: they never
// reach the screen beneath. GUI thread only.

#include <QPointer>
#include <QWidget>

namespace desktop {

class ModalLayer : public QWidget {
public:
    ModalLayer(QWidget* parent, int maxCardWidth);

    QWidget* card() const { return card_; }

protected:
    // Puts a new card in the middle; the old one is released once control returns to the event
    // loop, since a button on it may be the one whose click is being handled.
    void replaceCard(QWidget* card);
    // Called whenever the card's available width or height changes.
    virtual void fitCard(int width, int maxHeight) {}
    // Sizes and centres the card again, e.g. after its content changed.
    void layoutCard();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int maxCardWidth_;
    QPointer<QWidget> card_;
};

} // namespace desktop
