#include "screens/ScanJob.h"

#include "conventions/Conventions.h"
#include "resources/Texts.h"

#include <map>

namespace ferntally {

// Lives while a scan is under way: the job holds it from the tap that starts the scan, then the
// outcome step, which lets go of it as it begins. A job or step dropped without running (at
// shutdown) lets go of it too, so no scan stays under way for ever.
struct ScanJob::UnderWay {};

ScanJob::ScanJob(std::unique_ptr<scanner::BarcodeScanner> scanner, ScanNeeds needs,
                 std::shared_ptr<UnderWay> underWay)
    : scanner_{std::move(scanner)}, needs_{std::move(needs)}, underWay_{std::move(underWay)} {}

void ScanJob::StartScan(ScanNeeds needs) {
    // Each screen's scan under way, known weakly: an entry whose scan has ended, or whose screen is
    // gone and its address taken by a new one, blocks nothing.
    static std::map<const ui::ViewController*, std::weak_ptr<UnderWay>> scansUnderWay;
    std::erase_if(scansUnderWay, [](const auto& entry) { return entry.second.expired(); });
    // A tap made while this screen's scan is under way (the second tap of a double tap, before the
    // scanner screen is up) starts nothing: one scanner screen, one outcome. A tap made once the
    // outcome handler has begun starts a new scan, though the worker may still hold the old job.
    std::weak_ptr<UnderWay>& running = scansUnderWay[&needs.screen];
    if (!running.expired())
        return;
    auto scanner = std::make_unique<scanner::BarcodeScanner>(needs.screen);
    scanner->UseCustomOverlay = false;
    scanner->TopText = std::string(texts::kScannerTopText);
    scanner->BottomText = std::string(texts::kScannerBottomText);
    auto underWay = std::make_shared<UnderWay>();
    running = underWay;
    // The task and its continuation share the job; it lives until the continuation has run.
    std::shared_ptr<ScanJob> job(new ScanJob(std::move(scanner), std::move(needs), std::move(underWay)));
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
    dispatchToMain([underWay = std::move(underWay_), showOutcome = std::move(needs_.ShowOutcome)]() mutable {
        underWay.reset();
        showOutcome();
    });
}

bool ScanJob::beginOutcome(const Text& scannedCode) {
    hideLoading();
    if (scannedCode && !scannedCode->empty())
        return true;
    showSimpleAlert(std::string(texts::kNothingScannedMessage), std::string(texts::kNothingScannedTitle));
    return false;
}

} // namespace ferntally
