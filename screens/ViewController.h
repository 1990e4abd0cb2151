#pragma once
// The home screen: scans an account's barcode, looks the account up with the device position and,
// when the account has clocking codes, opens the operator screen with them.

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace ferntally {

class ViewController : public ui::ViewController {
public:
    ui::Button* btnStart = nullptr;
    ui::Label* NameTTT = nullptr;

    void BtnStart_TouchUpInside(ui::Button* sender);
};

} // namespace ferntally
