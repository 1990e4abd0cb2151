#pragma once
// A small busy indicator: a grey ring with a turning accent arc. It animates only while visible,
// so a hidden spinner costs no timer ticks. GUI thread only.

#include <QBasicTimer>
#include <QWidget>

namespace desktop {

class Spinner : public QWidget {
public:
    explicit Spinner(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer timer_;
    int angle_ = 90;
};

} // namespace desktop
