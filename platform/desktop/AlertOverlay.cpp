/*
 * Shows the front alert as a card whose button callback holds only the alert's raw pointer. The
 * callback looks the alert up in the presented list at press time, because the old card is
 * released one event-loop turn later. fitCard hands the layer's free space to the card so it can
 * reflow before it is measured.
 */
#include "platform/desktop/AlertOverlay.h"

#include "platform/desktop/AlertCard.h"
#include "platform/ui/AlertView.h"

#include <QPushButton>

#include <algorithm>

namespace desktop {
namespace {

constexpr int kCardWidth = 330;

// Compares raw pointers against the list's owning pointers; an empty list gives false.
bool isPresented(const ui::AlertView* alert) {
    const auto& alerts = ui::AlertView::presented();
    return std::any_of(alerts.begin(), alerts.end(),
                       [alert](const auto& shown) { return shown.get() == alert; });
}

} // namespace

AlertOverlay::AlertOverlay(QWidget* parent) : ModalLayer(parent, kCardWidth) {
    setObjectName(QStringLiteral("alertOverlay"));
}

void AlertOverlay::present(ui::AlertView* alert) {
    alert_ = alert;
    if (!alert) {
        replaceCard(nullptr);
        hide();
        return;
    }
    // The pointer is dereferenced only after isPresented finds it, so a click on a card whose
    // alert has closed calls nothing.
    replaceCard(new AlertCard(*alert, [alert](long index) {
        if (isPresented(alert))
            alert->pressButton(index);
    }));
    show();
    layoutCard();
    // Focus goes to the first push button found, so keys stop reaching the screen beneath; a card
    // with no button leaves focus where it was.
    if (auto* first = card()->findChild<QPushButton*>())
        first->setFocus();
}

void AlertOverlay::fitCard(int width, int maxHeight) {
    // The cast gives nullptr for a card of another type or for no card, and then nothing is
    // fitted.
    if (auto* alertCard = dynamic_cast<AlertCard*>(card()))
        alertCard->fit(width, maxHeight);
}

} // namespace desktop
