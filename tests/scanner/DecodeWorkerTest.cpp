/*
 * Tests DecodeWorker's one-frame-at-a-time contract. offer returns false and counts a drop while a
 * decode or report is in flight. Work ends after the first barcode, the frame's bytes may be
 * reused as soon as offer returns, and an invalid frame is refused. Reports serves as the worker's
 * callback: it records each text and the thread it ran on. It can also keep the worker blocked
 * inside the callback, so the tests can hold the worker busy on purpose rather than by timing.
 */
#include "platform/scanner/DecodeWorker.h"
#include "BarcodeImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Collects what the worker reports, and lets a report hold the worker busy until released.
class Reports {
public:
    scanner::DecodeWorker::Decoded callback() {
        // Runs on the worker thread. It records under the mutex and wakes waiters, then blocks
        // while holding_ is set. wait releases the mutex, so the test thread can still call
        // release.
        return [this](const std::optional<std::string>& text) {
            std::unique_lock lock(mutex_);
            texts_.push_back(text);
            threads_.push_back(std::this_thread::get_id());
            changed_.notify_all();
            changed_.wait(lock, [this] { return !holding_; });
        };
    }
    void hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
        }
        changed_.notify_all();
    }
    // Gives up after 10 s and returns false, so a stalled worker fails the test instead of hanging
    // it.
    bool waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return texts_.size() >= count; });
    }
    std::vector<std::optional<std::string>> texts() {
        std::lock_guard lock(mutex_);
        return texts_;
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holding_ = false;
    std::vector<std::optional<std::string>> texts_;
    std::vector<std::thread::id> threads_;
};

testframes::LumaBuffer codeFrame(const std::string& text) {
    // Pixel stride 2 mimics the Y bytes of a YUYV frame, and the Code128 symbol is about 480 by
    // 120 pixels.
    testframes::LumaBuffer buffer({640, 480, 2, 0});
    buffer.drawBarcode(ZXing::BarcodeFormat::Code128, text, 480, 120);
    return buffer;
}

TEST(DecodeWorker, DropsFramesThatArriveWhileItIsBusy) {
    Reports reports;
    // Hold is set before the first offer, so the first report blocks the worker.
    reports.hold();
    scanner::DecodeWorker worker(reports.callback());
    testframes::LumaBuffer blank({640, 480, 2, 0}, 128);

    EXPECT_TRUE(worker.offer(blank.frame()));
    ASSERT_TRUE(reports.waitFor(1)); // the worker now sits in its report, still busy
    EXPECT_FALSE(worker.offer(blank.frame()));
    EXPECT_FALSE(worker.offer(blank.frame()));
    reports.release();

    // After the release, the worker becomes free at an unpredictable moment, so offers are retried
    // until one is taken.
    while (!worker.offer(blank.frame()))
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(reports.waitFor(2));
    // At least the two refusals above. Refused retries in the loop add to the count.
    EXPECT_GE(worker.droppedCount(), 2u);
    EXPECT_EQ(reports.texts(), (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
    // The callback ran on the worker's thread, not the caller's.
    EXPECT_NE(reports.threads()[0], std::this_thread::get_id());
}

TEST(DecodeWorker, TheFirstBarcodeEndsTheWork) {
    Reports reports;
    scanner::DecodeWorker worker(reports.callback());
    testframes::LumaBuffer first = codeFrame("FIRST-1");
    testframes::LumaBuffer second = codeFrame("SECOND-2");

    EXPECT_TRUE(worker.offer(first.frame()));
    ASSERT_TRUE(reports.waitFor(1));
    // The report can arrive before hasFound turns true, so this waits for the flag before offering
    // the second frame.
    while (!worker.hasFound())
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(worker.offer(second.frame()));
    // Gives a wrongly accepted second frame time to produce a report that the next check would
    // catch.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(reports.texts(), (std::vector<std::optional<std::string>>{"FIRST-1"}));
    EXPECT_EQ(worker.decodedCount(), 1u);
}

TEST(DecodeWorker, TheOfferedFrameMayBeOverwrittenAtOnce) {
    Reports reports;
    scanner::DecodeWorker worker(reports.callback());
    testframes::LumaBuffer buffer = codeFrame("BADGE-77");
    ASSERT_TRUE(worker.offer(buffer.frame()));
    buffer.fill(128); // the camera reuses its buffer as soon as offer() returns
    ASSERT_TRUE(reports.waitFor(1));
    // The barcode text is still reported even though the buffer was blanked, so the worker decoded
    // a copy.
    EXPECT_EQ(reports.texts(), (std::vector<std::optional<std::string>>{"BADGE-77"}));
}

TEST(DecodeWorker, RefusesAnInvalidFrame) {
    Reports reports;
    scanner::DecodeWorker worker(reports.callback());
    // A default Frame has no data pointer and no size.
    EXPECT_FALSE(worker.offer(scanner::Frame{}));
}

} // namespace
