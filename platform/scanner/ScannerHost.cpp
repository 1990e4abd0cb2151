#include "platform/scanner/ScannerHost.h"

#include <utility>

namespace scanner {
namespace {

// Stands in until the front end installs its host: no screen, so nothing is ever scanned.
class NoScannerHost final : public ScannerHost {
public:
    void present(const ScanRequest&, Answer answer) override { answer(std::nullopt); }
    void dismiss() override {}
};

std::unique_ptr<ScannerHost>& installed() {
    static std::unique_ptr<ScannerHost> host = std::make_unique<NoScannerHost>();
    return host;
}

} // namespace

void ScannerHost::install(std::unique_ptr<ScannerHost> host) {
    installed() = host ? std::move(host) : std::make_unique<NoScannerHost>();
}

ScannerHost& ScannerHost::current() {
    return *installed();
}

} // namespace scanner
