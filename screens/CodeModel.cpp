/*
 * Serves the clock-in picker a single column of code rows and records the chosen row's text as the
 * selected code, shared through SummaryController::SelectedCode.
 */
#include "screens/CodeModel.h"

#include "screens/SummaryController.h"

namespace ferntally {

long CodeModel::numberOfComponentsInPickerView(ui::PickerView&) {
    return 1;
}

long CodeModel::pickerViewNumberOfRowsInComponent(ui::PickerView&, long) {
    return static_cast<long>(items.size());
}

std::string CodeModel::pickerViewTitleForRow(ui::PickerView&, long row, long) {
    // Rows outside the list get an empty title, and so does a row whose text is absent.
    if (row < 0 || static_cast<std::size_t>(row) >= items.size())
        return {};
    return items[static_cast<std::size_t>(row)].value_or("");
}

// The picker's own selected row is the one just chosen; the arguments are not needed.
void CodeModel::pickerViewDidSelectRow(ui::PickerView& pickerView, long, long) {
    const long row = pickerView.selectedRowInComponent(0);
    // A selection outside the rows, such as -1 or items.size(), leaves SelectedCode as it was.
    if (row < 0 || static_cast<std::size_t>(row) >= items.size())
        return;
    SummaryController::SelectedCode = items[static_cast<std::size_t>(row)];
}

double CodeModel::pickerViewRowHeightForComponent(ui::PickerView&, long) {
    return kRowHeight;
}

} // namespace ferntally
