/*
 * Implements the scripted scanner host. present() pops the next answer from the scripted queue
 * under the mutex and delivers it either inline or through a thread kept in delayed_, which the
 * destructor joins.
 */
#include "testing/ScriptedScannerHost.h"

#include <utility>

namespace scanner {

ScriptedScannerHost::ScriptedScannerHost(std::vector<Answer> script)
    : script_(script.begin(), script.end()) {}

ScriptedScannerHost::~ScriptedScannerHost() {
    // Joining blocks destruction until the longest remaining delay has passed and its answer has
    // been given.
    for (auto& thread : delayed_)
        thread.join();
}

void ScriptedScannerHost::push(Answer answer) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(answer));
}

void ScriptedScannerHost::present(const ScanRequest& request, ScannerHost::Answer answer) {
    Answer next;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        if (!script_.empty()) {
            next = std::move(script_.front());
            script_.pop_front();
        }
    }
    // With the script used up, next keeps its defaults, so the answer is nothing and it comes at
    // once. Answering outside the lock lets the callback call dismiss() or push(), which take the
    // same mutex.
    if (next.delay.count() <= 0) {
        answer(std::move(next.text));
        return;
    }
    std::lock_guard lock(mutex_);
    delayed_.emplace_back([next = std::move(next), answer = std::move(answer)] {
        std::this_thread::sleep_for(next.delay);
        answer(next.text);
    });
}

void ScriptedScannerHost::dismiss() {
    std::lock_guard lock(mutex_);
    ++dismissCount_;
}

std::vector<ScanRequest> ScriptedScannerHost::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int ScriptedScannerHost::dismissCount() const {
    std::lock_guard lock(mutex_);
    return dismissCount_;
}

bool ScriptedScannerHost::isShowing() const {
    std::lock_guard lock(mutex_);
    // Compares presents with dismissals: two requests and one dismissal still count as showing.
    return static_cast<int>(requests_.size()) > dismissCount_;
}

} // namespace scanner
