#include "app/AppDelegate.h"

#include "platform/scanner/Decoder.h"

namespace ferntally {

// The platform's one launch-time call readies the barcode decoder; what it answers is not needed.
bool AppDelegate::applicationDidFinishLaunchingWithOptions(ui::Application&, const ui::LaunchOptions&) {
    scanner::Initialize();
    return true;
}

} // namespace ferntally
