/*
 * Builds the widget of one alert and sizes its message to the window. The constructor stacks the
 * title, the message and a button row, hiding an empty title or message, and each button calls
 * press_ with its own index. fit gives the message its fixed height: it measures everything else
 * in the card and gives the message what is left, turning on scrolling when the text needs more.
 */
#include "platform/desktop/AlertCard.h"

#include "platform/desktop/Theme.h"
#include "platform/desktop/WrapLabel.h"
#include "platform/ui/AlertView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <memory>

namespace desktop {
namespace {

constexpr int kPadding = 22;
constexpr int kSpacing = 12;
constexpr int kButtonGap = 10;

} // namespace

AlertCard::AlertCard(const ui::AlertView& alert, std::function<void(long)> press) : press_{std::move(press)} {
    setObjectName(QStringLiteral("alertCard"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    // The top gets 2 pixels more than the other sides; fit counts the same extra 2 among the
    // card's other heights.
    layout->setContentsMargins(kPadding, kPadding + 2, kPadding, kPadding);
    layout->setSpacing(kSpacing);

    title_ = new WrapLabel;
    title_->setText(QString::fromStdString(alert.title()));
    title_->setProperty(Theme::kStyleProperty, QStringLiteral("alertTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setVisible(!alert.title().empty());
    layout->addWidget(title_);

    message_ = new QTextEdit;
    message_->setProperty(Theme::kStyleProperty, QStringLiteral("alertMessage"));
    message_->setReadOnly(true);
    // The message only displays text. A document margin of zero keeps the measured height equal to
    // the text's own height.
    message_->setFocusPolicy(Qt::NoFocus);
    message_->setFrameShape(QFrame::NoFrame);
    message_->setTextInteractionFlags(Qt::NoTextInteraction);
    message_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    message_->document()->setDocumentMargin(0);
    QTextOption option;
    option.setAlignment(Qt::AlignHCenter);
    // A response body may hold long words without spaces; they must wrap too.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    message_->document()->setDefaultTextOption(option);
    message_->setPlainText(QString::fromStdString(alert.message()));
    message_->setVisible(!alert.message().empty());
    layout->addWidget(message_);

    layout->addSpacing(kSpacing);
    buttons_ = makeButtons(alert);
    layout->addWidget(buttons_);
}

QWidget* AlertCard::makeButtons(const ui::AlertView& alert) {
    const auto& titles = alert.buttonTitles();
    auto* row = new QWidget;
    // Two buttons sit side by side, as a question's No and Yes do; more are stacked.
    auto* layout =
        new QBoxLayout(titles.size() == 2 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kButtonGap);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const long index = static_cast<long>(i);
        auto* button = new QPushButton(Theme::buttonText(titles[i]));
        // The cancel button is styled secondary only when there are two or more buttons; a lone
        // button stays primary even if it is the cancel one.
        const bool secondary = titles.size() > 1 && index == alert.cancelButtonIndex();
        button->setProperty(Theme::kStyleProperty,
                            secondary ? QStringLiteral("secondary") : QStringLiteral("primary"));
        connect(button, &QPushButton::clicked, this, [this, index] { press_(index); });
        layout->addWidget(button);
    }
    return row;
}

void AlertCard::fit(int width, int maxHeight) {
    // The style sheet's fonts apply from polishing on; measure with them.
    ensurePolished();
    message_->ensurePolished();
    const int inner = width - 2 * kPadding;
    // Example: with no title and a 40-pixel button row, this is 44+2+24+40 = 110, so a maxHeight
    // of 500 leaves 390 for the message.
    const int others = kPadding * 2 + 2 +
                       (title_->isVisible() ? title_->heightForWidth(inner) + kSpacing : 0) + 2 * kSpacing +
                       buttons_->sizeHint().height();
    // room never drops below one line, so a very short window still shows one line of the message.
    const int room = qMax(message_->fontMetrics().lineSpacing(), maxHeight - others);
    int wanted = messageHeight(inner);
    const bool scrolls = wanted > room;
    // An always-on scrollbar takes width from the text, so a scrolling message is measured again
    // at the narrower width, where it may wrap taller.
    if (scrolls)
        wanted = messageHeight(inner - message_->verticalScrollBar()->sizeHint().width());
    message_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    message_->setFixedHeight(qMin(wanted, room));
}

int AlertCard::messageHeight(int width) const {
    // Measuring a clone leaves the shown document untouched; it is given the widget's polished
    // font so that the measured size matches what is displayed.
    std::unique_ptr<QTextDocument> measure(message_->document()->clone());
    measure->setDefaultFont(message_->font());
    measure->setTextWidth(width);
    return qCeil(measure->size().height());
}

} // namespace desktop
