/*
 * Scan() builds a ScanRequest from the presenting screen and the current overlay settings. It
 * posts the presentation to the main queue and returns the future of a shared promise. present()
 * logs ScannerShown and gives the host a callback. The first call of that callback posts close(),
 * which dismisses the host's screen, logs ScannerClosed and only then sets the promise.
 */
#include "platform/scanner/BarcodeScanner.h"

#include "platform/scanner/ScannerHost.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MainQueue.h"

#include <atomic>
#include <memory>
#include <utility>

namespace scanner {
namespace {

using Promise = std::promise<std::optional<ScanResult>>;

// Main thread: closes the screen, logs it, then answers, so the screen is gone when the scan answers.
void close(const std::shared_ptr<Promise>& promise, const std::optional<std::string>& text) {
    try {
        ScannerHost::current().dismiss();
    } catch (...) {
        // A host that fails to close still lets the scan answer.
    }
    // Logs only "result" or "nothing", never the scanned text.
    ui::EventLog::shared().add({ui::EventKind::ScannerClosed, text ? "result" : "nothing", {}, {}});
    promise->set_value(text ? std::optional<ScanResult>(ScanResult{*text}) : std::nullopt);
}

// Main thread.
void present(const ScanRequest& request, const std::shared_ptr<Promise>& promise) {
    ui::EventLog::shared().add({ui::EventKind::ScannerShown, request.topText, request.bottomText, {}});
    auto answered = std::make_shared<std::atomic<bool>>(false);
    auto answer = [promise, answered](std::optional<std::string> text) {
        // Only the first answer gets through, so a host that answers twice, or answers and then
        // throws, cannot make set_value run a second time.
        if (answered->exchange(true))
            return;
        // close() is posted even on the main thread, so it runs after the host's present() call
        // has returned.
        ui::MainQueue::post([promise, text = std::move(text)] { close(promise, text); });
    };
    try {
        ScannerHost::current().present(request, answer);
    } catch (...) {
        // A host that throws while presenting still gets the scan answered with nothing.
        answer(std::nullopt);
    }
}

} // namespace

BarcodeScanner::BarcodeScanner(ui::ViewController& presenter) : presenter_(presenter) {}

std::future<std::optional<ScanResult>> BarcodeScanner::Scan() {
    // The promise is shared with the posted work, so it outlives this scanner.
    auto promise = std::make_shared<Promise>();
    auto answer = promise->get_future();
    // The settings are copied now, so changing the fields later does not affect this scan.
    ScanRequest request{&presenter_, UseCustomOverlay, TopText, BottomText};
    ui::MainQueue::post([request = std::move(request), promise] { present(request, promise); });
    return answer;
}

} // namespace scanner
