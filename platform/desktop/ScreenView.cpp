/*
 * Builds one screen's widgets once, in the constructor. For each view it makes a matching widget,
 * adds it to a single column inside a width-fitted scroll area and records it in widgets_, keyed
 * by the view's address. viewChanged then copies a view's current content into its recorded
 * widget. The constructor calls viewChanged only after recording the widget, because otherwise the
 * lookup would miss and the widget would start empty. Button clicks flow back to the model through
 * sendTouchUpInside, and pickers refresh themselves from their model.
 */
#include "platform/desktop/ScreenView.h"

#include "platform/desktop/PickerList.h"
#include "platform/desktop/Theme.h"
#include "platform/desktop/WrapLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace desktop {
namespace {

constexpr int kTopMargin = 44;
constexpr int kBottomMargin = 28;
constexpr int kGapAboveButtons = 24;
// Far above the spacer's 1, so a picker grows first.
constexpr int kPickerStretch = 100;

// Polishing first applies the style sheet, so the line height is that of the font chosen for the
// label's style hint rather than the default font.
void showLabelText(QLabel& label, const std::string& text) {
    label.setText(QString::fromStdString(text));
    // An empty value keeps its line, so the screen does not shift when it fills in.
    label.ensurePolished();
    label.setMinimumHeight(label.fontMetrics().lineSpacing());
}

// Where the run of buttons that ends the screen begins; views.size() when the screen ends otherwise.
std::size_t trailingButtonsStart(const std::vector<std::unique_ptr<ui::View>>& views) {
    // Walks back from the end while the views are buttons: for Label, Picker, Button, Button it
    // stops at 2, and for a screen ending in a label it stays at views.size().
    std::size_t start = views.size();
    while (start > 0 && views[start - 1]->kind() == ui::ViewKind::Button)
        --start;
    return start;
}

} // namespace

ScreenView::ScreenView(ui::ViewController& screen, QWidget* parent) : QScrollArea(parent), screen_{screen} {
    setObjectName(QStringLiteral("screenView"));
    setFrameShape(QFrame::NoFrame);
    // The page takes the viewport's height, so the stretch added below can push trailing buttons
    // down to the window's bottom edge.
    setWidgetResizable(true);
    // With no sideways scrolling the page is as wide as the viewport, so labels wrap instead of
    // widening it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("screenPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(Theme::kSideMargin, kTopMargin, Theme::kSideMargin, kBottomMargin);
    column->setSpacing(0);
    setWidget(page);

    const auto& views = screen.views();
    const std::size_t buttonsStart = trailingButtonsStart(views);
    for (std::size_t i = 0; i < views.size(); ++i) {
        ui::View& view = *views[i];
        const QString style = QString::fromStdString(view.style());
        if (i == buttonsStart && i > 0) {
            // Spare height goes to a picker first, until it shows all its rows, then above the buttons.
            column->addStretch(1);
            column->addSpacing(kGapAboveButtons);
        } else if (i > 0) {
            column->addSpacing(Theme::spaceBefore(style));
        }
        QWidget* widget = makeWidget(view, page);
        widget->setProperty(Theme::kStyleProperty, style);
        // Named after its outlet, so tools and tests can find it with findChild.
        widget->setObjectName(QString::fromStdString(view.outletName()));
        column->addWidget(widget, view.kind() == ui::ViewKind::Picker ? kPickerStretch : 0);
        widgets_[&view] = widget;
        viewChanged(view);
    }
    // Without trailing buttons the spacer goes last and keeps every view at the top.
    if (buttonsStart == views.size())
        column->addStretch(1);
}

QWidget* ScreenView::makeWidget(ui::View& view, QWidget* page) {
    switch (view.kind()) {
    case ui::ViewKind::Label:
        return new WrapLabel(page);
    case ui::ViewKind::Button: {
        auto* button = new QPushButton(page);
        button->setCursor(Qt::PointingHandCursor);
        auto& model = static_cast<ui::Button&>(view);
        // The button is the connection's context, so the connection ends with the widget; the
        // captured model reference relies on the screen outliving this view.
        connect(button, &QPushButton::clicked, button, [&model] { model.sendTouchUpInside(); });
        return button;
    }
    case ui::ViewKind::Picker:
        return new PickerList(static_cast<ui::PickerView&>(view), page);
    }
    // A kind outside the cases above gets an empty placeholder, so the caller still receives a
    // widget to lay out and style.
    return new QWidget(page);
}

QWidget* ScreenView::widgetFor(const ui::View& view) const {
    auto it = widgets_.find(&view);
    return it == widgets_.end() ? nullptr : it->second;
}

void ScreenView::viewChanged(ui::View& view) {
    QWidget* widget = widgetFor(view);
    // A view that is not on this screen is ignored.
    if (!widget)
        return;
    switch (view.kind()) {
    case ui::ViewKind::Label:
        // A WrapLabel is a QLabel, so this cast matches the widget made for a label.
        showLabelText(*static_cast<QLabel*>(widget), static_cast<ui::Label&>(view).text());
        break;
    case ui::ViewKind::Button:
        static_cast<QPushButton*>(widget)->setText(Theme::buttonText(static_cast<ui::Button&>(view).title()));
        break;
    case ui::ViewKind::Picker:
        static_cast<PickerList*>(widget)->refresh();
        break;
    }
}

} // namespace desktop
