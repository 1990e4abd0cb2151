#pragma once
// Decodes camera frames on its own thread, one at a time. A frame offered while a decode is running
// is dropped, so a slow decode never builds a backlog of stale frames. The first barcode found ends
// the work: later frames are refused. The worker's thread is joined when the worker is destroyed.

#include "platform/scanner/Frame.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace scanner {

class DecodeWorker {
public:
    // Runs on the worker thread after every decoded frame, with its text or nothing. After the call
    // that carries a text, no further call comes.
    using Decoded = std::function<void(const std::optional<std::string>& text)>;

    explicit DecodeWorker(Decoded decoded);
    // Waits for a decode in progress to end; its result is not reported.
    ~DecodeWorker();
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    // Any thread. Copies the frame's rows and hands them to the worker when it is idle (true), or
    // drops the frame when it is busy, has found a code or the frame is invalid (false). The caller
    // may reuse its buffer as soon as this returns.
    bool offer(const Frame& frame);

    // Any thread.
    bool hasFound() const;
    std::uint64_t decodedCount() const;
    std::uint64_t droppedCount() const;

private:
    void run(); // the worker thread

    Decoded decoded_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::uint8_t> pixels_; // the frame being decoded; written only while the worker is idle
    Frame frame_;
    bool busy_ = false;
    bool found_ = false;
    bool stopping_ = false;
    std::uint64_t decodedCount_ = 0;
    std::uint64_t droppedCount_ = 0;
    std::thread thread_; // last: starts once everything above is ready
};

} // namespace scanner
