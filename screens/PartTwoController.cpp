/*
 * Drives the operator screen. A scan job is handed four steps: showing progress, storing the
 * scanned code, checking it and showing the outcome. CheckOperator writes lookupResult through a
 * main-thread step and sets LookupSucceeded, and ShowOperatorOutcome reads both to ask for
 * confirmation or refuse. A confirmed answer copies the name and trimmed number into clockSession
 * and fetches the current clocking. The session then goes as JSON to the clock-in or clock-out
 * screen, chosen by the clocking's status.
 */
#include "screens/PartTwoController.h"

#include "conventions/Conventions.h"
#include "model/RecordReader.h"
#include "resources/OperatorNumberRules.h"
#include "resources/ServiceContract.h"
#include "resources/Texts.h"
#include "screens/ScanJob.h"
#include "screens/SummaryController.h"
#include "screens/SummaryOutController.h"
#include "service/TimeClockService.h"

namespace ferntally {

void PartTwoController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // When Json does not read as a session, the screen starts from an empty ClockSession.
    clockSession = readClockSession(Json).value_or(ClockSession{});
}

void PartTwoController::BtnStartScan_TouchUpInside(ui::Button*) {
    StartScan();
}

void PartTwoController::BtnBackToMain_TouchUpInside(ui::Button*) {
    pushNewHomeScreen(*this);
}

void PartTwoController::StartScan() {
    ScanJob::StartScan(
        {*this, [this] { ShowLookupProgress(); }, [this](std::string code) { ScannedCode = std::move(code); },
         [this](const std::string& text) { CheckOperator(text); }, [this] { ShowOperatorOutcome(); }});
}

// Worker thread. A failed check, or an answer that cannot be read, is told by its own step, handed
// over before the outcome handler; LookupSucceeded then stays false, so no question is asked.
void PartTwoController::CheckOperator(const std::string& code) {
    // Cleared first, so an outcome after a failed check asks nothing even when an earlier scan
    // succeeded.
    LookupSucceeded = false;
    http::Response response = TimeClockService().operatorCheck(code);
    if (!response.success) {
        // The response is moved into the step so it outlives this call; its body is the text the
        // alert shows.
        dispatchToMain([this, response = std::move(response)] { showCheckFailed(response); });
        return;
    }
    std::optional<LookupResult> result = readLookupResult(response.body);
    if (!result) {
        dispatchToMain([this] { showUnreadableAnswer(); });
        return;
    }
    // lookupResult is written only by the main-thread step, never from this worker thread.
    dispatchToMain([this, result = std::move(*result)] { StoreLookupResult(result); });
    LookupSucceeded = true;
}

void PartTwoController::ShowOperatorOutcome() {
    // beginOutcome decides on the scanned code first; a failed check also stops here.
    if (!ScanJob::beginOutcome(ScannedCode) || !LookupSucceeded)
        return;
    // Only an exact, case-sensitive match with kOperatorAccepted leads to the question; any other
    // status is refused.
    if (lookupResult.Status == contract::kOperatorAccepted)
        dispatchToMain([this] { ShowConfirmation(); });
    else
        dispatchToMain([this] { ShowOperatorRejected(); });
}

void PartTwoController::ShowConfirmation() {
    // An absent name shows as an empty message under the title.
    askYesNo(std::string(texts::kConfirmationTitle), lookupResult.Name.value_or(""),
             [this](ui::AlertView& sender, long index) { ConfirmationClicked(sender, index); });
}

void PartTwoController::ConfirmationClicked(ui::AlertView& sender, long buttonIndex) {
    ContinueAfterConfirm(isConfirmed(sender, buttonIndex));
}

// Main thread; the fetch blocks it until the service answers, the window kept alive meanwhile.
void PartTwoController::ContinueAfterConfirm(bool confirmed) {
    if (!confirmed)
        return;
    // The name comes from the check's answer, the number from the scan with surrounding blanks
    // removed, e.g. " ab12 " becomes "ab12".
    clockSession.OperatorName = lookupResult.Name;
    clockSession.OperatorNumber = rules::operatorNumberFromScan(ScannedCode.value_or(""));
    dispatchToMain([this] { ShowFetchProgress(); });

    // The path value is that number upper-cased, e.g. ab12 becomes AB12; the number was set just
    // above, so dereferencing it is sound.
    const std::string operatorValue = rules::fetchPathValue(*clockSession.OperatorNumber);
    http::Response response;
    // The lambda captures response by reference, so the fetched answer is there once the wait
    // returns.
    waitKeepingWindowAlive([&] { response = TimeClockService().fetchCurrentClocking(operatorValue); });
    // An answer that cannot be read tells nothing about an open clocking: it fails like no answer.
    std::optional<ClockRecord> record = response.success ? readClockRecord(response.body) : std::nullopt;
    if (!record) {
        // Progress is hidden before the failure alert is shown, as in showCheckFailed.
        dispatchToMain([this] { HideFetchProgress(); });
        dispatchToMain([this] { ShowFetchFailed(); });
        return;
    }
    // The session now carries the fetched record, whose status picks the next screen.
    clockSession.CurrentRecord = std::move(*record);
    dispatchToMain([this] { HideFetchProgress(); });

    // The whole session, operator and record, travels to the next screen as JSON in its Json
    // field.
    const std::string json = writeClockSession(clockSession);
    // Only an exact match with kClockingOpen opens clock-out; CLOSED or any other status opens
    // clock-in.
    if (clockSession.CurrentRecord->Status == contract::kClockingOpen)
        pushScreen<SummaryOutController>(*this, ids::kClockOutScreen, "SummaryOutController",
                                         [&json](SummaryOutController& next) { next.Json = json; });
    else
        pushScreen<SummaryController>(*this, ids::kClockInScreen, "SummaryController",
                                      [&json](SummaryController& next) { next.Json = json; });
}

void PartTwoController::ShowLookupProgress() {
    showLoading(std::string(texts::kLookupProgress));
}

void PartTwoController::StoreLookupResult(LookupResult result) {
    lookupResult = std::move(result);
}

// Hides the lookup progress before the alert reports the failed check with the response body.
void PartTwoController::showCheckFailed(const http::Response& response) {
    hideLoading();
    showErrorAlert(response.body);
}

void PartTwoController::showUnreadableAnswer() {
    hideLoading();
    showErrorAlert(std::string(texts::kUnreadableAnswer));
}

void PartTwoController::ShowOperatorRejected() {
    showErrorAlert(std::string(texts::kOperatorRejectedMessage));
}

void PartTwoController::ShowFetchProgress() {
    showLoading(std::string(texts::kFetchProgress));
}

void PartTwoController::HideFetchProgress() {
    hideLoading();
}

void PartTwoController::ShowFetchFailed() {
    showErrorAlert(std::string(texts::kFetchFailedMessage));
}

} // namespace ferntally
