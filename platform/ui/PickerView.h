#pragma once
// A picker of rows in one or more components, filled by a data source and a delegate that the
// screen supplies (often one object that is both). Main thread only.

#include "platform/ui/View.h"

#include <string>
#include <vector>

namespace ui {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual long numberOfComponentsInPickerView(PickerView& pickerView) = 0;
    virtual long pickerViewNumberOfRowsInComponent(PickerView& pickerView, long component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string pickerViewTitleForRow(PickerView& pickerView, long row, long component) = 0;
    virtual void pickerViewDidSelectRow(PickerView& pickerView, long row, long component) = 0;
    virtual double pickerViewRowHeightForComponent(PickerView& pickerView, long component) = 0;
};

class PickerView : public View {
public:
    PickerView() : View(ViewKind::Picker) {}

    // Not owned: the screen keeps its model alive for as long as the picker uses it.
    PickerViewDataSource* dataSource() const { return dataSource_; }
    PickerViewDelegate* delegate() const { return delegate_; }
    void setDataSource(PickerViewDataSource* dataSource) {
        dataSource_ = dataSource;
        reloadAllComponents();
    }
    void setDelegate(PickerViewDelegate* delegate) {
        delegate_ = delegate;
        reloadAllComponents();
    }

    // Rows start at 0 in every component.
    long selectedRowInComponent(long component) const;
    // Moves the selection without telling the delegate, as a program does.
    void selectRow(long row, long component);
    // What the user does: moves the selection, then tells the delegate.
    void userSelectRow(long row, long component);
    void reloadAllComponents();

    // Convenience for drawing and tests: the delegate's titles of one component.
    std::vector<std::string> titles(long component) const;

private:
    PickerViewDataSource* dataSource_ = nullptr;
    PickerViewDelegate* delegate_ = nullptr;
    std::vector<long> selected_;
};

} // namespace ui
