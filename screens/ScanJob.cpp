#include "screens/ScanJob.h"

#include "conventions/Conventions.h"
#include "resources/Texts.h"

#include <map>

namespace ferntally {
namespace {

// Main thread. The job of each screen's scan while it lives, from the tap that starts it until its
// outcome handler has been handed over.
std::map<const ui::ViewController*, std::weak_ptr<ScanJob>>& runningJobs() {
    static std::map<const ui::ViewController*, std::weak_ptr<ScanJob>> jobs;
    return jobs;
}

} // namespace

ScanJob::ScanJob(std::unique_ptr<scanner::BarcodeScanner> scanner, ScanNeeds needs)
    : scanner_{std::move(scanner)}, needs_{std::move(needs)} {}

void ScanJob::StartScan(ScanNeeds needs) {
    std::erase_if(runningJobs(), [](const auto& entry) { return entry.second.expired(); });
    // A tap made while this screen's scan is under way (the second tap of a double tap, before the
    // scanner screen is up) starts nothing: one scanner screen, one outcome.
    std::weak_ptr<ScanJob>& running = runningJobs()[&needs.screen];
    if (!running.expired())
        return;
    auto scanner = std::make_unique<scanner::BarcodeScanner>(needs.screen);
    scanner->UseCustomOverlay = false;
    scanner->TopText = std::string(texts::kScannerTopText);
    scanner->BottomText = std::string(texts::kScannerBottomText);
    // The task and its continuation share the job; it lives until the continuation has run.
    std::shared_ptr<ScanJob> job(new ScanJob(std::move(scanner), std::move(needs)));
    running = job;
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
