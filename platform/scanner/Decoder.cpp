#include "platform/scanner/Decoder.h"

#include <ZXing/ReadBarcode.h>

namespace scanner {
namespace {

const ZXing::DecodeHints& defaultHints() {
    static const ZXing::DecodeHints hints = ZXing::DecodeHints().setMaxNumberOfSymbols(1);
    return hints;
}

} // namespace

std::optional<std::string> decode(const Frame& frame) {
    if (!frame.isValid())
        return std::nullopt;
    try {
        const ZXing::ImageView view(frame.data, frame.width, frame.height, ZXing::ImageFormat::Lum,
                                    frame.rowStride, frame.pixelStride);
        for (const ZXing::Result& result : ZXing::ReadBarcodes(view, defaultHints()))
            if (result.isValid())
                return result.text();
    } catch (...) {
        // zxing-cpp throws on images it cannot take (too large, out of memory): nothing found.
    }
    return std::nullopt;
}

bool Initialize() {
    (void)defaultHints();
    return true;
}

} // namespace scanner
