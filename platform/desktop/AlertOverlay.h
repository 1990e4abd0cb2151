#pragma once
// Alerts as a modal layer inside the window. It shows one alert at a time: the oldest one presented.
// A press on one of its buttons reaches the alert only while that alert is still presented, so a
// late click on a card that is going away does nothing. GUI thread only.

#include "platform/desktop/ModalLayer.h"

namespace ui {
class AlertView;
}

namespace desktop {

class AlertOverlay : public ModalLayer {
public:
    explicit AlertOverlay(QWidget* parent);

    // Shows this alert's card, or hides the layer for nullptr.
    void present(ui::AlertView* alert);
    ui::AlertView* alert() const { return alert_; }

protected:
    void fitCard(int width, int maxHeight) override;

private:
    ui::AlertView* alert_ = nullptr;
};

} // namespace desktop
