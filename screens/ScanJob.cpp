#include "screens/ScanJob.h"

#include "conventions/Conventions.h"
#include "resources/Texts.h"

namespace ferntally {

ScanJob::ScanJob(std::unique_ptr<scanner::BarcodeScanner> scanner, ScanNeeds needs)
    : scanner_{std::move(scanner)}, needs_{std::move(needs)} {}

void ScanJob::StartScan(ScanNeeds needs) {
    auto scanner = std::make_unique<scanner::BarcodeScanner>(needs.screen);
    scanner->UseCustomOverlay = false;
    scanner->TopText = std::string(texts::kScannerTopText);
    scanner->BottomText = std::string(texts::kScannerBottomText);
    // The task and its continuation share the job; it lives until the continuation has run.
    std::shared_ptr<ScanJob> job(new ScanJob(std::move(scanner), std::move(needs)));
    task::Task body = task::Task::Run([job] { job->ScanBarcode(); });
    body.ContinueWith([job](const task::Task& ended) { job->ScanFinished(ended); });
}

void ScanJob::ScanBarcode() {
    std::optional<scanner::ScanResult> answer = scanner_->Scan().get();
    std::string text = answer ? answer->Text : std::string();
    if (text.empty()) {
        needs_.SetScannedCode({});
        return;
    }
    dispatchToMain(needs_.ShowLookupProgress);
    needs_.SetScannedCode(text);
    needs_.handOn(text);
}

void ScanJob::ScanFinished(const task::Task&) {
    dispatchToMain(needs_.ShowOutcome);
}

bool ScanJob::beginOutcome(const Text& scannedCode) {
    hideLoading();
    if (scannedCode && !scannedCode->empty())
        return true;
    showSimpleAlert(std::string(texts::kNothingScannedMessage), std::string(texts::kNothingScannedTitle));
    return false;
}

} // namespace ferntally
