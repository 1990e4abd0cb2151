#pragma once
// The loading indicator: a dimmed layer over the whole window with a card holding a turning
// spinner and the indicator's text. The front end drops every tap and key while it is up.
// GUI thread only.

#include "platform/desktop/ModalLayer.h"

class QLabel;

namespace desktop {

class LoadingOverlay : public ModalLayer {
public:
    explicit LoadingOverlay(QWidget* parent);

    // Shows the layer with this text, or updates the text of the layer already up.
    void present(const QString& text);
    void dismiss() { hide(); }
    QString text() const;

private:
    QLabel* label_;
};

} // namespace desktop
