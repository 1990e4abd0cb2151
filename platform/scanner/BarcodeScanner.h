#pragma once
// The camera barcode scanner that a screen uses: created with the screen it is shown over, given its
// overlay settings, then asked to Scan(). The scan shows the scanner screen on the main thread (by
// way of the installed ScannerHost), answers later with a result or with nothing, and closes the
// scanner screen itself before it answers. It logs ScannerShown and ScannerClosed in ui::EventLog,
// never the scanned text.
//
// Create it and set its fields on the main thread; Scan() may be called from any thread, the main
// thread included, and never waits for the user. The scanner may be destroyed before its scan has
// answered: a scan keeps what it needs.

#include "platform/scanner/ScanResult.h"

#include <future>
#include <optional>
#include <string>

namespace ui {
class ViewController;
}

namespace scanner {

class BarcodeScanner {
public:
    explicit BarcodeScanner(ui::ViewController& presenter);

    bool UseCustomOverlay = false;
    std::string TopText;
    std::string BottomText;

    // Any thread. Scans with the default options: every barcode format zxing-cpp reads.
    std::future<std::optional<ScanResult>> Scan();

private:
    ui::ViewController& presenter_;
};

} // namespace scanner
