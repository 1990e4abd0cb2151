#pragma once
// Draws a printable badge: a Code 128 barcode of a code (a QR code where the code is not ASCII) with
// the code and a caption beneath it, saved as a PNG. Used by the demo's badge tool and by the front end's
// end-to-end test. Needs a QGuiApplication (offscreen will do); GUI thread.

#include <string>

namespace badges {

// False when the code fits neither symbol (a QR code holds up to 2,953 bytes) or the file cannot be
// written.
bool writeBadge(const std::string& pngPath, const std::string& code, const std::string& caption);

// A file name that keeps only letters, digits, '-' and '_', so a code never leaves its folder.
std::string safeFileName(const std::string& kind, const std::string& code);

} // namespace badges
