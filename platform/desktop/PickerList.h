#pragma once
// A picker drawn as a list: one row per title of the picker's first component, each as high as the
// picker's delegate asks, the selected row highlighted. A row the user picks (click or arrow keys)
// reaches the picker as a user selection, which tells its delegate; a selection the program makes
// only moves the highlight. GUI thread only.

#include <QListWidget>

namespace ui {
class PickerView;
}

namespace desktop {

class PickerList : public QListWidget {
public:
    PickerList(ui::PickerView& picker, QWidget* parent = nullptr);

    // Reads the picker again: its rows when they changed, and its selected row.
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitHeight(int rowHeight);
    void rowPicked(int row);
    void markSelected(int row);

    ui::PickerView& picker_;
    bool refreshing_ = false;
};

} // namespace desktop
