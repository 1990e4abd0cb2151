/*
 * The clock-in screen's work: viewDidLoad reads the session passed in Json and fills the labels
 * and the code picker. The save button checks the picked code and hands the request to
 * saveAndReport, which calls the Show and Hide steps back on the main thread.
 */
#include "screens/SummaryController.h"

#include "conventions/Conventions.h"
#include "model/RecordReader.h"
#include "resources/Texts.h"
#include "screens/SaveOutcome.h"
#include "service/TimeClockService.h"

namespace ferntally {

void SummaryController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    clockSession = readClockSession(Json).value_or(ClockSession{});
    txtAccountNumber->setText(clockSession.AccountNumber.value_or(""));
    txtOperator->setText(operatorLine(clockSession));

    // Row 0 is always the placeholder, so codes start at row 1; a session without codes leaves the
    // picker with the placeholder alone.
    std::vector<Text> rows{std::string(texts::kPlaceholderRow)};
    for (const CodeItem& item : clockSession.Codes.value_or(std::vector<CodeItem>{}))
        rows.push_back(item.Code);
    // The screen owns the model and the picker is given only its address, so the model must
    // outlive the picker's use of it.
    codeModel_ = std::make_unique<CodeModel>(std::move(rows));
    pvCodes->setDataSource(codeModel_.get());
    pvCodes->setDelegate(codeModel_.get());
    SelectedCode.reset();
}

void SummaryController::BtnCancelIn_TouchUpInside(ui::Button*) {
    pushNewHomeScreen(*this);
}

void SummaryController::BtnSaveIn_TouchUpInside(ui::Button*) {
    // Nothing picked, an empty code and the placeholder row all count as no choice.
    if (!SelectedCode || SelectedCode->empty() || *SelectedCode == texts::kPlaceholderRow) {
        dispatchToMain([this] { ShowNoCodeChosen(); });
        return;
    }
    const std::string code = *SelectedCode;
    // Capturing code by reference holds because saveAndReport waits for send to finish before it
    // returns.
    saveAndReport(*this, [this, &code] {
        return TimeClockService().clockIn(clockSession.AccountNumber.value_or(""),
                                          clockSession.OperatorNumber.value_or(""), code);
    });
}

void SummaryController::ShowNoCodeChosen() {
    showErrorAlert(std::string(texts::kNoCodeChosenMessage));
}

void SummaryController::ShowSaveProgress() {
    showLoading(std::string(texts::kSaveProgress));
}

void SummaryController::HideSaveProgress() {
    hideLoading();
}

void SummaryController::ShowSaveResult(const std::string& message) {
    showPlainAlert(std::string(texts::kSaveSuccessTitle), message,
                   [this](ui::AlertView& sender, long index) { ReturnToStart(sender, index); });
}

void SummaryController::ShowResponseError(const http::Response& response) {
    showErrorAlert(response.body);
}

void SummaryController::ShowSaveUnknown() {
    showSaveUnknownAlert([this](ui::AlertView& sender, long index) { ReturnToStart(sender, index); });
}

void SummaryController::ReturnToStart(ui::AlertView&, long) {
    pushNewHomeScreen(*this);
}

} // namespace ferntally
