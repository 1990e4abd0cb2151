/*
 * The clock-out screen's work: viewDidLoad shows the session and its current record read from
 * Json, and saving passes through a yes/no question before saveAndReport sends the clock-out.
 * Tapping save runs ConfirmSaveOut, whose answer reaches ConfirmationClicked and then SaveOut,
 * which sends only when the answer confirms.
 */
#include "screens/SummaryOutController.h"

#include "conventions/Conventions.h"
#include "model/RecordReader.h"
#include "resources/Texts.h"
#include "screens/SaveOutcome.h"
#include "service/TimeClockService.h"

namespace ferntally {

void SummaryOutController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    clockSession = readClockSession(Json).value_or(ClockSession{});
    // A session without a current record shows empty code, date and hours instead of failing.
    const ClockRecord record = clockSession.CurrentRecord.value_or(ClockRecord{});
    txtAccountNumber->setText(clockSession.AccountNumber.value_or(""));
    txtOperator->setText(operatorLine(clockSession));
    txtCode->setText(record.Code.value_or(""));
    txtDate->setText(record.Date.value_or(""));
    txtHours->setText(record.Hours.value_or(""));
}

void SummaryOutController::BtnCancel_TouchUpInside(ui::Button*) {
    pushNewHomeScreen(*this);
}

void SummaryOutController::BtnSaveOut_TouchUpInside(ui::Button*) {
    dispatchToMain([this] { ConfirmSaveOut(); });
}

void SummaryOutController::ConfirmSaveOut() {
    // The question names the operator, the operatorLine text placed between the lead-in and
    // closing texts.
    askYesNo(std::string(texts::kClockOutTitle),
             std::string(texts::kClockOutLeadIn) + operatorLine(clockSession) +
                 std::string(texts::kClockOutClosing),
             [this](ui::AlertView& sender, long index) { ConfirmationClicked(sender, index); });
}

void SummaryOutController::ConfirmationClicked(ui::AlertView& sender, long buttonIndex) {
    SaveOut(isConfirmed(sender, buttonIndex));
}

void SummaryOutController::SaveOut(bool confirmed) {
    // Declining ends the flow here: nothing is sent and the screen stays as it was.
    if (!confirmed)
        return;
    saveAndReport(*this, [this] {
        // Unlike clock-in, the clock-out request carries only the account and operator numbers,
        // with no code.
        return TimeClockService().clockOut(clockSession.AccountNumber.value_or(""),
                                           clockSession.OperatorNumber.value_or(""));
    });
}

void SummaryOutController::ReturnToStart(ui::AlertView&, long) {
    pushNewHomeScreen(*this);
}

void SummaryOutController::ShowSaveProgress() {
    showLoading(std::string(texts::kSaveProgress));
}

void SummaryOutController::HideSaveProgress() {
    hideLoading();
}

void SummaryOutController::ShowSaveResult(const std::string& message) {
    showPlainAlert(std::string(texts::kSaveSuccessTitle), message,
                   [this](ui::AlertView& sender, long index) { ReturnToStart(sender, index); });
}

void SummaryOutController::ShowResponseError(const http::Response& response) {
    showErrorAlert(response.body);
}

void SummaryOutController::ShowSaveUnknown() {
    showSaveUnknownAlert([this](ui::AlertView& sender, long index) { ReturnToStart(sender, index); });
}

} // namespace ferntally
