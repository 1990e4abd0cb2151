#pragma once
// The clock-out screen: shows the open clocking and, after the operator confirms, saves the clock-out.

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <string>

namespace ferntally {

class SummaryOutController : public ui::ViewController {
public:
    std::string Json;

    ui::Button* btnCancel = nullptr;
    ui::Button* btnSaveOut = nullptr;
    ui::Label* txtAccountNumber = nullptr;
    ui::Label* txtCode = nullptr;
    ui::Label* txtDate = nullptr;
    ui::Label* txtHours = nullptr;
    ui::Label* txtOperator = nullptr;

    void BtnCancel_TouchUpInside(ui::Button* sender);
    void BtnSaveOut_TouchUpInside(ui::Button* sender);
};

} // namespace ferntally
