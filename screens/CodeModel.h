#pragma once
// The clock-in picker's model, both its data source and its delegate: one column of the given rows,
// each 50 points high. Choosing a row writes that row's text to SummaryController::SelectedCode.
// Main thread only.

#include "model/Text.h"
#include "platform/ui/PickerView.h"

#include <vector>

namespace ferntally {

class CodeModel : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    static constexpr double kRowHeight = 50.0;

    explicit CodeModel(std::vector<Text> items) : items{std::move(items)} {}

    long numberOfComponentsInPickerView(ui::PickerView& pickerView) override;
    long pickerViewNumberOfRowsInComponent(ui::PickerView& pickerView, long component) override;
    std::string pickerViewTitleForRow(ui::PickerView& pickerView, long row, long component) override;
    void pickerViewDidSelectRow(ui::PickerView& pickerView, long row, long component) override;
    double pickerViewRowHeightForComponent(ui::PickerView& pickerView, long component) override;

    // The rows; an absent text is a row for a code the service sent without a text.
    const std::vector<Text> items;
};

} // namespace ferntally
