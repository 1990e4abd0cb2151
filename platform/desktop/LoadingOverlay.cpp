/*
 * Builds the indicator card once and keeps it for the layer's life; present() only changes the
 * label and shows the layer. The label lives on the card, which replaceCard parents to the layer.
 */
#include "platform/desktop/LoadingOverlay.h"

#include "platform/desktop/Spinner.h"
#include "platform/desktop/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace desktop {
namespace {
constexpr int kCardWidth = 280;
}

LoadingOverlay::LoadingOverlay(QWidget* parent) : ModalLayer(parent, kCardWidth) {
    setObjectName(QStringLiteral("loadingOverlay"));
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("loadingCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 28, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(new Spinner, 0, Qt::AlignHCenter);
    label_ = new QLabel;
    label_->setProperty(Theme::kStyleProperty, QStringLiteral("loadingText"));
    // Plain text, so markup in the loading message is shown as it stands.
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignCenter);
    layout->addWidget(label_);
    replaceCard(card);
}

void LoadingOverlay::present(const QString& text) {
    label_->setText(text);
    // Empty text hides the label and leaves only the spinner on the card.
    label_->setVisible(!text.isEmpty());
    show();
    // The card is measured again, because the new text can change its height at a fixed width.
    layoutCard();
}

QString LoadingOverlay::text() const {
    return label_->text();
}

} // namespace desktop
