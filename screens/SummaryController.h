#pragma once
// The clock-in screen: shows the account and the operator, offers the account's clocking codes and
// saves a clock-in with the chosen one.

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ViewController.h"

#include <string>

namespace ferntally {

class SummaryController : public ui::ViewController {
public:
    std::string Json;

    ui::Button* btnCancelIn = nullptr;
    ui::Button* btnSaveIn = nullptr;
    ui::PickerView* pvCodes = nullptr;
    ui::Label* txtAccountNumber = nullptr;
    ui::Label* txtOperator = nullptr;

    void BtnCancelIn_TouchUpInside(ui::Button* sender);
    void BtnSaveIn_TouchUpInside(ui::Button* sender);
};

} // namespace ferntally
