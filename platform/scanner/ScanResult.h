#pragma once
// What a scan that read a barcode answers: the decoded text, which may be empty.

#include <string>

namespace scanner {

struct ScanResult {
    std::string Text;
};

} // namespace scanner
