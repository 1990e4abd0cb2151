#pragma once
// The operator screen: scans the operator's badge, checks it, asks the operator to confirm the name
// and routes to the clock-in or clock-out screen.

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

#include <string>

namespace ferntally {

class PartTwoController : public ui::ViewController {
public:
    std::string Json;

    ui::Button* btnBackToMain = nullptr;
    ui::Button* btnStartScan = nullptr;

    void BtnStartScan_TouchUpInside(ui::Button* sender);
    void BtnBackToMain_TouchUpInside(ui::Button* sender);
};

} // namespace ferntally
