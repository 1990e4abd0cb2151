/*
 * The home screen's scan-and-lookup flow: StartScan hands ScanJob this screen's steps, the scan's
 * worker runs LookupAccount to get the position and look the account up, and ShowAccountOutcome
 * then opens the operator screen when codes were found. Error alerts are handed to the main
 * thread; a missing position is reported but does not end the lookup.
 */
#include "screens/ViewController.h"

#include "conventions/Conventions.h"
#include "model/RecordReader.h"
#include "resources/Texts.h"
#include "screens/PartTwoController.h"
#include "screens/ScanJob.h"
#include "service/LocationHelper.h"
#include "service/TimeClockService.h"

namespace ferntally {

void ViewController::BtnStart_TouchUpInside(ui::Button*) {
    StartScan();
}

void ViewController::StartScan() {
    ScanJob::StartScan(
        {*this, [this] { ShowLookupProgress(); }, [this](std::string code) { ScannedCode = std::move(code); },
         [this](const std::string& text) { LookupAccount(text); }, [this] { ShowAccountOutcome(); }});
}

// Worker thread.
void ViewController::LookupAccount(const std::string& code) {
    // Reset first, so that an earlier lookup's result cannot send this one on to the operator
    // screen.
    CodesFound = false;
    // Blocks this worker thread until the position query ends; LocationHelper answers nothing
    // rather than failing.
    const std::optional<location::Position> position = LocationHelper::GetCurrentPosition().get();
    double latitude = 0.0;
    double longitude = 0.0;
    if (position) {
        latitude = position->latitude;
        longitude = position->longitude;
    } else {
        // Without a position the lookup still goes ahead, sending 0.0 for both coordinates.
        dispatchToMain([this] { ShowNoLocation(); });
    }

    http::Response response = TimeClockService().accountLookup(code, latitude, longitude);
    if (!response.success) {
        dispatchToMain([this, response = std::move(response)] { ShowResponseError(response); });
        return;
    }
    // Cleared before reading, so an unreadable answer leaves no codes from an earlier lookup.
    clockSession.Codes = std::vector<CodeItem>{};
    std::optional<std::vector<CodeItem>> codes = readCodeList(response.body);
    if (!codes) {
        dispatchToMain([this] { showUnreadableAnswer(); });
        return;
    }
    clockSession.Codes = std::move(*codes);
    // With codes found the indicator stays up; beginOutcome hides it once the outcome handler
    // runs.
    if (!clockSession.Codes->empty()) {
        CodesFound = true;
        return;
    }
    dispatchToMain([this, message = std::string(texts::kNoCodesMessage)] { ShowNoCodesMessage(message); });
    dispatchToMain([this] { HideLookupProgress(); });
}

void ViewController::ShowAccountOutcome() {
    if (!ScanJob::beginOutcome(ScannedCode) || !CodesFound)
        return;
    pushScreen<PartTwoController>(*this, ids::kOperatorScreen, "PartTwoController",
                                  [this](PartTwoController& next) {
                                      // The account number is taken from the scanned code only
                                      // here, just before the session is written into the next
                                      // screen's Json.
                                      clockSession.AccountNumber = ScannedCode;
                                      next.Json = writeClockSession(clockSession);
                                  });
}

void ViewController::ShowLookupProgress() {
    showLoading(std::string(texts::kLookupProgress));
}

void ViewController::ShowNoLocation() {
    showErrorAlert(std::string(texts::kNoPositionMessage));
}

void ViewController::ShowNoCodesMessage(const std::string& message) {
    showPlainAlert(std::string(texts::kNothingScannedTitle), message);
}

void ViewController::HideLookupProgress() {
    hideLoading();
}

void ViewController::ShowResponseError(const http::Response& response) {
    hideLoading();
    showErrorAlert(response.body);
}

void ViewController::showUnreadableAnswer() {
    hideLoading();
    showErrorAlert(std::string(texts::kUnreadableAnswer));
}

} // namespace ferntally
