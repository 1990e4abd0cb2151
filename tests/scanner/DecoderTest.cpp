/*
 * Checks scanner::decode on synthetic frames. Three barcode formats are each drawn into five
 * layouts with different pixel strides and row padding, where the bytes between samples carry a
 * pattern the decoder must skip. Blank, noisy, malformed and oversized frames must yield nothing
 * rather than a wrong read, an out-of-bounds access or an exception. Initialize may be called more
 * than once.
 */
#include "platform/scanner/Decoder.h"
#include "BarcodeImages.h"

#include <gtest/gtest.h>

namespace {

using ZXing::BarcodeFormat;

struct Code {
    const char* name;
    BarcodeFormat format;
    std::string text;
    int codeWidth;
    int codeHeight;
};

// The QR text has non-ASCII letters, so its UTF-8 must come back byte for byte.
const Code kCodes[] = {
    {"Code128", BarcodeFormat::Code128, "ACC-20417", 480, 120},
    {"QrCode", BarcodeFormat::QRCode, "operator:Ünal Çelik 0042", 300, 300},
    {"Ean13", BarcodeFormat::EAN13, "4006381333931", 400, 140},
};

// The last two layouts combine stride 2 with 96 bytes of padding, and use a larger 1280 by 720
// frame.
const testframes::Layout kLayouts[] = {
    {640, 480, 1, 0},  // packed grey
    {640, 480, 2, 0},  // the Y bytes of YUYV
    {640, 480, 1, 64}, // rows padded by the driver
    {640, 480, 2, 96}, {1280, 720, 2, 0},
};

struct Case {
    Code code;
    testframes::Layout layout;
};

// Three codes times five layouts gives 15 cases.
std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Code& code : kCodes)
        for (const auto& layout : kLayouts)
            cases.push_back({code, layout});
    return cases;
}

class DecodeFrameTest : public testing::TestWithParam<Case> {};

TEST_P(DecodeFrameTest, ReadsTheBarcodeInPlaceWhateverTheStrides) {
    const Case& c = GetParam();
    testframes::LumaBuffer buffer(c.layout);
    buffer.drawBarcode(c.code.format, c.code.text, c.code.codeWidth, c.code.codeHeight);
    EXPECT_EQ(scanner::decode(buffer.frame()), c.code.text);
}

// Builds names such as Code128At640x480Pixel2Pad0. The layout fields make each name unique.
INSTANTIATE_TEST_SUITE_P(Decoder, DecodeFrameTest, testing::ValuesIn(allCases()), [](const auto& info) {
    const auto& l = info.param.layout;
    return std::string(info.param.code.name) + "At" + std::to_string(l.width) + "x" +
           std::to_string(l.height) + "Pixel" + std::to_string(l.pixelStride) + "Pad" +
           std::to_string(l.rowPadding);
});

TEST(Decoder, FindsNothingInBlankOrNoisyFrames) {
    testframes::LumaBuffer blank({640, 480, 2, 0}, 128);
    EXPECT_EQ(scanner::decode(blank.frame()), std::nullopt);
    testframes::LumaBuffer noise({640, 480, 1, 0});
    // Without a spread, noise fills every pixel with uniform random values from seed 7.
    noise.noise(7);
    EXPECT_EQ(scanner::decode(noise.frame()), std::nullopt);
}

TEST(Decoder, AnInvalidFrameFindsNothingInsteadOfReadingOutsideIt) {
    testframes::LumaBuffer buffer({64, 64, 1, 0});
    scanner::Frame frame = buffer.frame();
    // Fields are data, width, height, rowStride, pixelStride. The bad frames are: no data, zero
    // width, a row stride of 63 below the 64 bytes a row needs, a pixel stride of 0, and a
    // negative height.
    for (scanner::Frame bad :
         {scanner::Frame{}, scanner::Frame{frame.data, 0, 64, 64, 1},
          scanner::Frame{frame.data, 64, 64, 63, 1}, scanner::Frame{frame.data, 64, 64, 64, 0},
          scanner::Frame{frame.data, 64, -1, 64, 1}})
        EXPECT_EQ(scanner::decode(bad), std::nullopt);
}

TEST(Decoder, AFrameTooLargeForZxingFindsNothingInsteadOfThrowing) {
    // zxing-cpp refuses images wider than 65535 pixels with an exception.
    std::vector<std::uint8_t> row(70000, 200);
    // A single row 70000 pixels wide, with a row stride equal to its width and a pixel stride of
    // 1.
    EXPECT_EQ(scanner::decode({row.data(), 70000, 1, 70000, 1}), std::nullopt);
}

TEST(Decoder, InitializeMayBeCalledAgain) {
    // A second call must report success too.
    EXPECT_TRUE(scanner::Initialize());
    EXPECT_TRUE(scanner::Initialize());
}

} // namespace
