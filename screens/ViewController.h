#pragma once
// The home screen: scans an account's barcode, looks the account up with the device position and,
// when the account has clocking codes, opens the operator screen with them.
//
// Threads: the actions, ShowAccountOutcome and the Show/Hide steps run on the main thread;
// LookupAccount runs on the scan's worker thread and reaches the screen only through steps handed to
// the main thread. ScannedCode, CodesFound and clockSession.Codes are written there before the
// outcome handler is handed over, and read only by it.

#include "model/ClockSession.h"
#include "model/Text.h"
#include "platform/http/Response.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <string>

namespace ferntally {

class ViewController : public ui::ViewController {
public:
    ViewController() = default; // starts with an empty clocking

    void viewDidLoad() override { ui::ViewController::viewDidLoad(); }
    void didReceiveMemoryWarning() override { ui::ViewController::didReceiveMemoryWarning(); }

    ui::Button* btnStart = nullptr;
    ui::Label* NameTTT = nullptr;

    Text ScannedCode;
    bool CodesFound = false;
    ClockSession clockSession;

    void BtnStart_TouchUpInside(ui::Button* sender);
    void StartScan();
    void LookupAccount(const std::string& code);
    void ShowAccountOutcome();

    void ShowLookupProgress();
    void ShowNoLocation();
    void ShowNoCodesMessage(const std::string& message);
    void HideLookupProgress();
    void ShowResponseError(const http::Response& response);
    void showUnreadableAnswer();
};

} // namespace ferntally
