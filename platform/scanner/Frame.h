#pragma once
// A non-owning view of one frame's luminance: where the first pixel's luminance byte is, and how far
// the next pixel and the next row lie. A packed grey image has pixelStride 1; the Y bytes of a YUYV
// frame are read in place with pixelStride 2. The pixels belong to whoever made the view and must
// outlive every use of it.

#include <cstdint>

namespace scanner {

struct Frame {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int rowStride = 0;   // bytes from one row to the next
    int pixelStride = 1; // bytes from one pixel to the next

    // Positive sizes and strides that keep every pixel of a row inside that row.
    bool isValid() const {
        return data != nullptr && width > 0 && height > 0 && pixelStride > 0 &&
               rowStride >= (width - 1) * pixelStride + 1;
    }
};

} // namespace scanner
