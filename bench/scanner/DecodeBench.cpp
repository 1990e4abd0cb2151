// Decode time per frame on one core (run the binary under `taskset -c N`): the scanner's frame path
// on luminance frames without a barcode (the common case while the user aims) and with one, at the
// three usual camera sizes; and, at 1280x720, the scanner's cost against zxing-cpp's bare calls.

#include "platform/scanner/DecodeWorker.h"
#include "platform/scanner/Decoder.h"
#include "tests/scanner/BarcodeImages.h"

#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

enum class Content { Blank, SensorNoise, FullNoise, Code128, QRCode };

// A frame of the given content; codes fill about a quarter of the frame, as a badge held up does.
testframes::LumaBuffer makeFrame(int width, int height, Content content, int pixelStride = 1) {
    testframes::LumaBuffer buffer({width, height, pixelStride, 0}, 128);
    switch (content) {
    case Content::Blank:
        break;
    case Content::SensorNoise:
        buffer.noise(1, 4.0);
        break;
    case Content::FullNoise:
        buffer.noise(1);
        break;
    case Content::Code128:
        buffer.drawBarcode(ZXing::BarcodeFormat::Code128, "ACC-20417", width / 2, height / 4);
        break;
    case Content::QRCode:
        buffer.drawBarcode(ZXing::BarcodeFormat::QRCode, "operator:0042", height / 2, height / 2);
        break;
    }
    return buffer;
}

ZXing::ImageView viewOf(const scanner::Frame& frame) {
    return {frame.data,      frame.width,      frame.height, ZXing::ImageFormat::Lum,
            frame.rowStride, frame.pixelStride};
}

// Times `read` (answering whether it found a code) on one frame, and checks it found what the
// frame holds.
template <class Read>
void measure(benchmark::State& state, const testframes::LumaBuffer& buffer, Content content, Read read) {
    bool found = false;
    for (auto _ : state)
        found = read(buffer.frame());
    const bool expected = content == Content::Code128 || content == Content::QRCode;
    if (found != expected)
        state.SkipWithError("the frame did not decode as expected");
}

Content contentOf(const benchmark::State& state) {
    return static_cast<Content>(state.range(2));
}

testframes::LumaBuffer frameOf(const benchmark::State& state) {
    return makeFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), contentOf(state),
                     static_cast<int>(state.range(3)));
}

void BM_ScannerDecode(benchmark::State& state) {
    measure(state, frameOf(state), contentOf(state), [](const scanner::Frame& frame) {
        auto text = scanner::decode(frame);
        benchmark::DoNotOptimize(text);
        return text.has_value();
    });
}

void BM_BareReadBarcode(benchmark::State& state) {
    measure(state, frameOf(state), contentOf(state), [](const scanner::Frame& frame) {
        ZXing::Result result = ZXing::ReadBarcode(viewOf(frame));
        benchmark::DoNotOptimize(result);
        return result.isValid();
    });
}

void BM_BareReadBarcodesOneSymbol(benchmark::State& state) {
    const auto hints = ZXing::DecodeHints().setMaxNumberOfSymbols(1);
    measure(state, frameOf(state), contentOf(state), [&hints](const scanner::Frame& frame) {
        ZXing::Results results = ZXing::ReadBarcodes(viewOf(frame), hints);
        benchmark::DoNotOptimize(results);
        return !results.empty() && results.front().isValid();
    });
}

// The camera's way: offer a frame to the decode worker and wait for its report (copy, hand-over,
// decode). Frames without a code only, since the first code ends the worker.
void BM_DecodeWorkerFrame(benchmark::State& state) {
    const testframes::LumaBuffer buffer = frameOf(state);
    std::mutex mutex;
    std::condition_variable reported;
    std::uint64_t reports = 0;
    scanner::DecodeWorker worker([&](const std::optional<std::string>&) {
        std::lock_guard lock(mutex);
        ++reports;
        reported.notify_one();
    });
    for (auto _ : state) {
        std::unique_lock lock(mutex);
        const std::uint64_t before = reports;
        lock.unlock();
        while (!worker.offer(buffer.frame()))
            std::this_thread::yield(); // the worker is still finishing its last report
        lock.lock();
        reported.wait(lock, [&] { return reports > before; });
    }
}

void sizes(benchmark::internal::Benchmark* bench) {
    for (auto [width, height] : {std::pair{640, 480}, std::pair{1280, 720}, std::pair{1920, 1080}})
        for (Content content :
             {Content::Blank, Content::SensorNoise, Content::FullNoise, Content::Code128, Content::QRCode})
            bench->Args({width, height, static_cast<int>(content), 1});
    // The Y bytes of a YUYV camera frame, read in place.
    for (Content content : {Content::Blank, Content::SensorNoise, Content::Code128})
        bench->Args({1280, 720, static_cast<int>(content), 2});
    bench->ArgNames({"w", "h", "content", "pixstride"});
}

void sameFrames(benchmark::internal::Benchmark* bench) {
    for (Content content :
         {Content::Blank, Content::SensorNoise, Content::FullNoise, Content::Code128, Content::QRCode})
        bench->Args({1280, 720, static_cast<int>(content), 1});
    bench->ArgNames({"w", "h", "content", "pixstride"});
}

void workerFrames(benchmark::internal::Benchmark* bench) {
    for (Content content : {Content::Blank, Content::SensorNoise, Content::FullNoise})
        bench->Args({1280, 720, static_cast<int>(content), 2});
    bench->ArgNames({"w", "h", "content", "pixstride"});
}

BENCHMARK(BM_ScannerDecode)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadBarcode)->Apply(sameFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadBarcodesOneSymbol)->Apply(sameFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeWorkerFrame)->Apply(workerFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
