#pragma once
// The clock-in screen: shows the account and the operator, offers the account's clocking codes after
// a placeholder row, and saves a clock-in with the chosen code. Main thread only; the save's request
// blocks the main thread until the service answers.

#include "model/ClockSession.h"
#include "model/Text.h"
#include "platform/http/Response.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ViewController.h"
#include "screens/CodeModel.h"

#include <memory>
#include <string>

namespace ferntally {

class SummaryController : public ui::ViewController {
public:
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override { ui::ViewController::didReceiveMemoryWarning(); }

    // The code last chosen in a clock-in picker: one value for the whole process. Each clock-in
    // screen clears it as it loads, so only a code chosen on this screen is ever sent.
    static inline Text SelectedCode;

    std::string Json;
    ClockSession clockSession;

    ui::Button* btnCancelIn = nullptr;
    ui::Button* btnSaveIn = nullptr;
    ui::PickerView* pvCodes = nullptr;
    ui::Label* txtAccountNumber = nullptr;
    ui::Label* txtOperator = nullptr;

    void BtnCancelIn_TouchUpInside(ui::Button* sender);
    void BtnSaveIn_TouchUpInside(ui::Button* sender);

    void ShowNoCodeChosen();
    void ShowSaveProgress();
    void HideSaveProgress();
    void ShowSaveResult(const std::string& message);
    void ShowResponseError(const http::Response& response);
    // The unknown-outcome alert; its button returns home, as the success alert's does.
    void ShowSaveUnknown();
    void ReturnToStart(ui::AlertView& sender, long buttonIndex);

private:
    std::unique_ptr<CodeModel> codeModel_;
};

} // namespace ferntally
