#pragma once
// What the scanner screen is asked to show: the screen it covers, and its overlay. With the built-in
// overlay (useCustomOverlay false) the top and bottom texts are drawn over the live picture.

#include <string>

namespace ui {
class ViewController;
}

namespace scanner {

struct ScanRequest {
    ui::ViewController* presenter = nullptr;
    bool useCustomOverlay = false;
    std::string topText;
    std::string bottomText;
};

} // namespace scanner
