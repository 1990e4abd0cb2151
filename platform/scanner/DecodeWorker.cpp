/*
 * Runs one decoding thread fed through a one-frame handoff guarded by mutex_. offer() copies a
 * frame into pixels_ and sets busy_. run() wakes on busy_ or stopping_, decodes without the lock,
 * reports through decoded_ and then clears busy_. A found text ends the loop, and the destructor
 * sets stopping_, wakes the thread and joins it.
 */
#include "platform/scanner/DecodeWorker.h"

#include "platform/scanner/Decoder.h"

#include <cstring>
#include <utility>

namespace scanner {

// thread_ is declared last, so run() starts only after every other member is constructed.
DecodeWorker::DecodeWorker(Decoded decoded) : decoded_(std::move(decoded)), thread_([this] { run(); }) {}

DecodeWorker::~DecodeWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool DecodeWorker::offer(const Frame& frame) {
    std::unique_lock lock(mutex_);
    // Every refused frame counts as dropped, invalid ones included.
    if (busy_ || found_ || stopping_ || !frame.isValid()) {
        ++droppedCount_;
        return false;
    }
    // Rows are packed as they are copied; the pixel stride stays, so YUYV is still read in place.
    const auto rowBytes = static_cast<std::size_t>((frame.width - 1) * frame.pixelStride + 1);
    pixels_.resize(rowBytes * static_cast<std::size_t>(frame.height));
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(pixels_.data() + rowBytes * static_cast<std::size_t>(y),
                    frame.data + static_cast<std::ptrdiff_t>(y) * frame.rowStride, rowBytes);
    // frame_ points at the packed copy, so its row stride is rowBytes.
    frame_ = Frame{pixels_.data(), frame.width, frame.height, static_cast<int>(rowBytes), frame.pixelStride};
    busy_ = true;
    lock.unlock();
    wake_.notify_one();
    return true;
}

bool DecodeWorker::hasFound() const {
    std::lock_guard lock(mutex_);
    return found_;
}

std::uint64_t DecodeWorker::decodedCount() const {
    std::lock_guard lock(mutex_);
    return decodedCount_;
}

std::uint64_t DecodeWorker::droppedCount() const {
    std::lock_guard lock(mutex_);
    return droppedCount_;
}

void DecodeWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The predicate covers spurious wake-ups and a notify that came before the wait.
        wake_.wait(lock, [this] { return stopping_ || busy_; });
        if (stopping_)
            return;
        const Frame frame = frame_;
        lock.unlock();
        // The pixels are not touched by offer() while busy_ is set, so they are read without the lock.
        std::optional<std::string> text = decode(frame);
        lock.lock();
        ++decodedCount_;
        // found_ is set before the report, so offer() refuses frames from this point on.
        found_ = text.has_value();
        // A destructor that is waiting gets no report of this frame.
        if (stopping_)
            return;
        lock.unlock();
        // The callback is called without the lock, so it can call hasFound() and the counters.
        decoded_(text);
        lock.lock();
        busy_ = false;
        // After a found text the thread ends, and the destructor's join still returns.
        if (found_)
            return;
    }
}

} // namespace scanner
