#pragma once
// A scanner host for tests: each present() takes the next scripted answer (a text, an empty text, or
// nothing) and gives it at once or, after a delay, from a thread of its own. With the script used
// up it answers nothing. It records every request and every dismissal for the test to read.
// Delayed answers still pending when the host is destroyed are given before it is gone.

#include "platform/scanner/ScannerHost.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace scanner {

class ScriptedScannerHost final : public ScannerHost {
public:
    struct Answer {
        std::optional<std::string> text;
        std::chrono::milliseconds delay{0};
    };
    static Answer text(std::string text, std::chrono::milliseconds delay = {}) {
        return {std::move(text), delay};
    }
    static Answer nothing(std::chrono::milliseconds delay = {}) { return {std::nullopt, delay}; }

    ScriptedScannerHost() = default;
    explicit ScriptedScannerHost(std::vector<Answer> script);
    ~ScriptedScannerHost() override;

    // Any thread.
    void push(Answer answer);

    // Main thread.
    void present(const ScanRequest& request, ScannerHost::Answer answer) override;
    void dismiss() override;

    // Any thread.
    std::vector<ScanRequest> requests() const;
    int dismissCount() const;
    bool isShowing() const; // presented and not yet dismissed

private:
    mutable std::mutex mutex_;
    std::deque<Answer> script_;
    std::vector<ScanRequest> requests_;
    int dismissCount_ = 0;
    std::vector<std::thread> delayed_;
};

} // namespace scanner
