/*
 * Mirrors component 0 of a picker as a single-selection list. refresh() pulls titles, row height
 * and selection from the picker, and a user's change of row goes back through userSelectRow.
 * refreshing_ silences that path while refresh sets the row itself. The selected row is drawn bold
 * and scrolled into view.
 */
#include "platform/desktop/PickerList.h"

#include "platform/desktop/Theme.h"
#include "platform/ui/PickerView.h"

#include <QEvent>

#include <cmath>

namespace desktop {
namespace {

constexpr int kVisibleRowsAtLeast = 3;
// The list's padding above and below its rows, as the style sheet sets it.
constexpr int kInnerPadding = 8;

// Without a delegate, or for a height that is not finite or is below 1, the theme default is used;
// 43.6 rounds to 44.
int rowHeight(ui::PickerView& picker) {
    if (!picker.delegate())
        return Theme::kDefaultPickerRowHeight;
    const double height = picker.delegate()->pickerViewRowHeightForComponent(picker, 0);
    return std::isfinite(height) && height >= 1 ? static_cast<int>(std::lround(height))
                                                : Theme::kDefaultPickerRowHeight;
}

} // namespace

PickerList::PickerList(ui::PickerView& picker, QWidget* parent) : QListWidget(parent), picker_{picker} {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideRight);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) { rowPicked(row); });
    refresh();
}

void PickerList::refresh() {
    refreshing_ = true;
    const std::vector<std::string> titles = picker_.titles(0);
    const int height = rowHeight(picker_);
    // The rows are rebuilt only when the count, a title or the row height differs, so an unchanged
    // list keeps its items and scroll position.
    bool same = count() == static_cast<int>(titles.size());
    for (int row = 0; same && row < count(); ++row)
        same = item(row)->text().toStdString() == titles[static_cast<std::size_t>(row)] &&
               item(row)->sizeHint().height() == height;
    if (!same) {
        clear();
        for (const std::string& title : titles) {
            auto* row = new QListWidgetItem(QString::fromStdString(title), this);
            row->setSizeHint(QSize(0, height));
        }
        fitHeight(height);
    }
    const long selected = picker_.selectedRowInComponent(0);
    // A selection out of range becomes -1, which clears the bold mark and the current row.
    markSelected(selected >= 0 && selected < count() ? static_cast<int>(selected) : -1);
    refreshing_ = false;
}

void PickerList::fitHeight(int rowHeight) {
    // As high as all rows where the window allows, never below a few rows; it scrolls beyond that.
    ensurePolished();
    const int chrome = 2 * frameWidth() + kInnerPadding;
    const int rows = qMax(count(), 1);
    // Example: rowHeight 40 and frame 1 give chrome 10; 5 rows give min 130 and max 210; no rows
    // count as one, giving 50 for both.
    setMinimumHeight(qMin(rows, kVisibleRowsAtLeast) * rowHeight + chrome);
    setMaximumHeight(rows * rowHeight + chrome);
}

void PickerList::rowPicked(int row) {
    // A row of -1 comes when the list is cleared or has no current row.
    if (refreshing_ || row < 0)
        return;
    markSelected(row);
    picker_.userSelectRow(row, 0);
}

void PickerList::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    // The selected row's bold face derives from the list's font, which the style sheet sets late.
    if (event->type() == QEvent::FontChange)
        markSelected(currentRow());
}

void PickerList::markSelected(int row) {
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < count(); ++i)
        item(i)->setData(Qt::FontRole, i == row ? QVariant(bold) : QVariant());
    // Set only when it differs, so picking a row does not emit currentRowChanged again.
    if (currentRow() != row)
        setCurrentRow(row);
    // A row of -1 has no item to scroll to.
    if (row >= 0)
        scrollToItem(item(row));
}

} // namespace desktop
