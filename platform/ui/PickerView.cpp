/*
 * Keeps the selected row of each component in a vector that grows on demand, and reads rows and
 * titles from the data source and delegate. Every change to the selection or the content marks the
 * view changed.
 */
#include "platform/ui/PickerView.h"

#include "platform/ui/MainThreadCheck.h"

namespace ui {

long PickerView::selectedRowInComponent(long component) const {
    // A negative component, or one never selected in, answers row 0, the same as an untouched
    // component.
    if (component < 0 || static_cast<std::size_t>(component) >= selected_.size())
        return 0;
    return selected_[static_cast<std::size_t>(component)];
}

void PickerView::selectRow(long row, long component) {
    assertMainThread("PickerView::selectRow");
    // A negative component is ignored without a change notice.
    if (component < 0)
        return;
    // Selecting row 5 in component 2 of an empty picker gives {0, 0, 5}.
    if (selected_.size() <= static_cast<std::size_t>(component))
        selected_.resize(static_cast<std::size_t>(component) + 1, 0);
    selected_[static_cast<std::size_t>(component)] = row;
    changed();
}

void PickerView::userSelectRow(long row, long component) {
    assertMainThread("PickerView::userSelectRow");
    // The selection is stored before the delegate hears of it, so the delegate reads the new row.
    selectRow(row, component);
    if (delegate_)
        delegate_->pickerViewDidSelectRow(*this, row, component);
}

void PickerView::reloadAllComponents() {
    assertMainThread("PickerView::reloadAllComponents");
    changed();
}

std::vector<std::string> PickerView::titles(long component) const {
    std::vector<std::string> out;
    // Titles need both the row count and the titles, so without either the list is empty.
    if (!dataSource_ || !delegate_)
        return out;
    // The data source and delegate take a non-const picker.
    PickerView& self = const_cast<PickerView&>(*this);
    const long rows = dataSource_->pickerViewNumberOfRowsInComponent(self, component);
    for (long row = 0; row < rows; ++row)
        out.push_back(delegate_->pickerViewTitleForRow(self, row, component));
    return out;
}

} // namespace ui
