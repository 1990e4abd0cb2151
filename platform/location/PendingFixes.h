#pragma once
// The fixes a location service still owes its callers. Each is answered exactly once: by the service
// when its fix comes or its time-out passes, or with nothing when the service shuts down. From
// shutDown() on, every fix still owed and every fix added later is answered with nothing at once, so
// no caller is left waiting on a service that has stopped (an app that quits, say).
// Any thread; it locks internally and answers no future while it holds its lock.

#include "platform/location/Position.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <optional>

namespace location {

class PendingFixes {
public:
    using Id = std::uint64_t;
    struct Added {
        Id id;
        std::future<std::optional<Position>> answer;
    };

    // A new fix owed; once shut down, its answer is nothing already.
    Added add();
    // Answers fix `id` unless it has been answered already; answers whether it was still owed.
    bool answer(Id id, std::optional<Position> position);
    bool isOwed(Id id) const;
    // Answers every fix still owed with nothing, now and from now on.
    void shutDown();
    // Waits until shutDown() has been called or `timeout` has passed; answers whether it was called.
    bool waitForShutDown(std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable shutDownCalled_;
    std::map<Id, std::promise<std::optional<Position>>> owed_;
    Id nextId_ = 0;
    bool shutDown_ = false;
};

} // namespace location
