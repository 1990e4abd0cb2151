#pragma once
// The operator screen: scans the operator's badge, checks it with the service, asks the operator to
// confirm the name, then fetches the operator's current clocking and opens the clock-in screen or,
// for an open clocking, the clock-out screen.
//
// Threads: CheckOperator runs on the scan's worker thread and reaches the screen only through steps
// handed to the main thread; everything else runs on the main thread, the fetch included.

#include "model/ClockSession.h"
#include "model/LookupResult.h"
#include "model/Text.h"
#include "platform/http/Response.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

#include <string>

namespace ferntally {

class PartTwoController : public ui::ViewController {
public:
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override { ui::ViewController::didReceiveMemoryWarning(); }

    std::string Json;
    Text ScannedCode;
    bool LookupSucceeded = false;
    LookupResult lookupResult;
    ClockSession clockSession;

    ui::Button* btnBackToMain = nullptr;
    ui::Button* btnStartScan = nullptr;

    void BtnStartScan_TouchUpInside(ui::Button* sender);
    void BtnBackToMain_TouchUpInside(ui::Button* sender);

    void StartScan();
    void CheckOperator(const std::string& code);
    void ShowOperatorOutcome();
    void ShowConfirmation();
    void ConfirmationClicked(ui::AlertView& sender, long buttonIndex);
    void ContinueAfterConfirm(bool confirmed);

    void ShowLookupProgress();
    void StoreLookupResult(LookupResult result);
    void showCheckFailed(const http::Response& response);
    void showUnreadableAnswer();
    void ShowOperatorRejected();
    void ShowFetchProgress();
    void HideFetchProgress();
    void ShowFetchFailed();
};

} // namespace ferntally
