#pragma once
// Shows and closes the scanner screen for BarcodeScanner. The front end installs the real host; tests
// install ScriptedScannerHost. One host is installed per process; with none installed, every scan
// answers nothing at once, as if the user had closed the scanner.
//
// Main thread only: install(), current(), present() and dismiss(). The answer callback may be called
// from any thread; only its first call counts.

#include "platform/scanner/ScanRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace scanner {

class ScannerHost {
public:
    // The decoded text (possibly empty), or nothing when the user left without a scan.
    using Answer = std::function<void(std::optional<std::string> text)>;

    virtual ~ScannerHost() = default;

    // Shows the scanner screen over the request's presenter and calls `answer` once, later or at once.
    virtual void present(const ScanRequest& request, Answer answer) = 0;
    // Closes the screen that present() showed. Called after the answer, on the main thread.
    virtual void dismiss() = 0;

    // Replaces the installed host; nullptr restores the host that answers nothing.
    static void install(std::unique_ptr<ScannerHost> host);
    static ScannerHost& current();
};

} // namespace scanner
