#pragma once
// The clock-out screen: shows the open clocking's code, date and hours and, once the operator
// confirms, saves the clock-out. Main thread only; the save's request blocks the main thread until
// the service answers.

#include "model/ClockSession.h"
#include "platform/http/Response.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <string>

namespace ferntally {

class SummaryOutController : public ui::ViewController {
public:
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override { ui::ViewController::didReceiveMemoryWarning(); }

    std::string Json;
    ClockSession clockSession;

    ui::Button* btnCancel = nullptr;
    ui::Button* btnSaveOut = nullptr;
    ui::Label* txtAccountNumber = nullptr;
    ui::Label* txtCode = nullptr;
    ui::Label* txtDate = nullptr;
    ui::Label* txtHours = nullptr;
    ui::Label* txtOperator = nullptr;

    void BtnCancel_TouchUpInside(ui::Button* sender);
    void BtnSaveOut_TouchUpInside(ui::Button* sender);

    void ConfirmSaveOut();
    void ConfirmationClicked(ui::AlertView& sender, long buttonIndex);
    void SaveOut(bool confirmed);
    void ReturnToStart(ui::AlertView& sender, long buttonIndex);

    void ShowSaveProgress();
    void HideSaveProgress();
    void ShowSaveResult(const std::string& message);
    void ShowResponseError(const http::Response& response);
    // The unknown-outcome alert; its button returns home, as the success alert's does.
    void ShowSaveUnknown();
};

} // namespace ferntally
