#pragma once
// One scan, from the scan button to the screen's outcome handler. StartScan creates the job with a
// new scanner; the background task runs ScanBarcode and its continuation ScanFinished, which hands the
// outcome handler to the main thread exactly once, however the body ended. The job reaches its
// screen only through ScanNeeds, so any screen (or a test's stand-in) can use it.

#include "model/Text.h"
#include "platform/scanner/BarcodeScanner.h"
#include "platform/task/Task.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace ferntally {

// What the flow needs of a scanning screen. Called on the threads named.
struct ScanNeeds {
    ui::ViewController& screen;                      // the scanner is shown over it
    std::function<void()> ShowLookupProgress;        // main thread
    std::function<void(std::string)> SetScannedCode; // worker thread
    std::function<void(const std::string& text)>
        handOn;                        // worker thread; returns when the lookup has finished
    std::function<void()> ShowOutcome; // main thread
};

class ScanJob {
public:
    // Main thread: creates the job and its scanner, starts the background task and returns at once.
    // While a scan of the same screen is under way, from its start until its outcome handler begins,
    // it starts nothing.
    static void StartScan(ScanNeeds needs);

    // Worker thread: the scan body. Waits for the scanner's answer, stores it and hands a text on.
    void ScanBarcode();
    // Worker thread, once the body has ended: hands the outcome handler to the main thread. The scan
    // stops counting as under way when that step begins, or when it is dropped without running.
    void ScanFinished(const task::Task& ended);

    // Main thread: how every outcome handler begins. Hides the indicator and, when the scan read
    // nothing, shows the nothing-scanned notice. Answers whether a code was scanned.
    static bool beginOutcome(const Text& scannedCode);

private:
    struct UnderWay;

    ScanJob(std::unique_ptr<scanner::BarcodeScanner> scanner, ScanNeeds needs,
            std::shared_ptr<UnderWay> underWay);

    std::unique_ptr<scanner::BarcodeScanner> scanner_;
    ScanNeeds needs_;
    std::shared_ptr<UnderWay> underWay_; // handed to the outcome step by ScanFinished
};

} // namespace ferntally
