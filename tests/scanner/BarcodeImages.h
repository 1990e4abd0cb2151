#pragma once
// Luminance frames for feeding the scanner's frame path: barcodes drawn by zxing-cpp's writer onto a
// plain background, blank frames and noise, laid out with any row and pixel stride. The bytes between
// luminance samples (the chroma of a YUYV frame) are filled with a pattern the decoder must ignore.

#include "platform/scanner/Frame.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace testframes {

struct Layout {
    int width = 0;
    int height = 0;
    int pixelStride = 1;
    int rowPadding = 0; // bytes after each row's pixels
};

class LumaBuffer {
public:
    explicit LumaBuffer(Layout layout, std::uint8_t background = 235)
        : layout_(layout), rowStride_(layout.width * layout.pixelStride + layout.rowPadding),
          bytes_(static_cast<std::size_t>(rowStride_) * layout.height) {
        for (std::size_t i = 0; i < bytes_.size(); ++i)
            bytes_[i] = static_cast<std::uint8_t>(i * 37 % 251); // chroma and padding: not luminance
        fill(background);
    }

    void set(int x, int y, std::uint8_t value) {
        bytes_[static_cast<std::size_t>(y) * rowStride_ + static_cast<std::size_t>(x) * layout_.pixelStride] =
            value;
    }
    void fill(std::uint8_t value) {
        for (int y = 0; y < layout_.height; ++y)
            for (int x = 0; x < layout_.width; ++x)
                set(x, y, value);
    }
    // Uniform noise over the whole frame, or sensor-like noise of the given spread around a gradient.
    void noise(unsigned seed, double spread = -1) {
        std::mt19937 random(seed);
        std::normal_distribution<double> sensor(0.0, spread > 0 ? spread : 1.0);
        for (int y = 0; y < layout_.height; ++y)
            for (int x = 0; x < layout_.width; ++x) {
                const double base = spread > 0 ? 60.0 + 120.0 * x / layout_.width + sensor(random)
                                               : static_cast<double>(random() & 0xff);
                set(x, y, static_cast<std::uint8_t>(base < 0 ? 0 : base > 255 ? 255 : base));
            }
    }
    // Draws the code's modules, scaled by the writer to about codeWidth x codeHeight, centred.
    void drawBarcode(ZXing::BarcodeFormat format, const std::string& text, int codeWidth, int codeHeight) {
        const ZXing::BitMatrix matrix =
            ZXing::MultiFormatWriter(format).setMargin(10).encode(text, codeWidth, codeHeight);
        const int left = (layout_.width - matrix.width()) / 2;
        const int top = (layout_.height - matrix.height()) / 2;
        for (int y = 0; y < matrix.height(); ++y)
            for (int x = 0; x < matrix.width(); ++x)
                set(left + x, top + y, matrix.get(x, y) ? 20 : 235);
    }

    scanner::Frame frame() const {
        return {bytes_.data(), layout_.width, layout_.height, rowStride_, layout_.pixelStride};
    }

private:
    Layout layout_;
    int rowStride_;
    std::vector<std::uint8_t> bytes_;
};

} // namespace testframes
