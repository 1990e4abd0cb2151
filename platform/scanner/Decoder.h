#pragma once
// Barcode decoding as a pure function of a frame view: zxing-cpp with its default options (every
// format it knows, try harder, try rotated, try downscaled) and at most one symbol per frame, which
// is what lets zxing-cpp 1.4 look at the downscaled image as well and rescues large, noisy QR codes.
// No exception leaves decode(); the frame is read in place, never copied.

#include "platform/scanner/Frame.h"

#include <optional>
#include <string>

namespace scanner {

// Any thread. The text of the first barcode found (it may be empty), or nothing. An invalid frame
// finds nothing.
std::optional<std::string> decode(const Frame& frame);

// Any thread, at launch. Prepares the decoder's options once; later calls do nothing. Answers
// whether the decoder is ready (it always is once this returns).
bool Initialize();

} // namespace scanner
