/*
 * Keeps the promises of owed fixes in a map keyed by ids counted up from nextId_, all under one
 * mutex. add() stores a promise, answer() takes one out and sets it, and shutDown() sets the flag
 * and drains the whole map. Each promise is set only after the lock has been released.
 */
#include "platform/location/PendingFixes.h"

#include <utility>

namespace location {

PendingFixes::Added PendingFixes::add() {
    std::promise<std::optional<Position>> promise;
    Added added{0, promise.get_future()};
    std::unique_lock lock(mutex_);
    // After shut-down nothing is stored, and the promise is set after unlocking, so the returned
    // future is already ready.
    if (shutDown_) {
        lock.unlock();
        promise.set_value(std::nullopt);
        return added;
    }
    added.id = nextId_++;
    owed_.emplace(added.id, std::move(promise));
    return added;
}

bool PendingFixes::answer(Id id, std::optional<Position> position) {
    std::promise<std::optional<Position>> promise;
    {
        std::lock_guard lock(mutex_);
        auto found = owed_.find(id);
        if (found == owed_.end())
            return false;
        // Moving the promise out and erasing its entry makes a second answer for the same id
        // return false, so no promise is set twice.
        promise = std::move(found->second);
        owed_.erase(found);
    }
    promise.set_value(std::move(position));
    return true;
}

bool PendingFixes::isOwed(Id id) const {
    std::lock_guard lock(mutex_);
    return owed_.contains(id);
}

void PendingFixes::shutDown() {
    std::map<Id, std::promise<std::optional<Position>>> owed;
    {
        std::lock_guard lock(mutex_);
        shutDown_ = true;
        // The swap takes every owed promise at once, and any later add() sees shutDown_ and stores
        // nothing.
        owed.swap(owed_);
    }
    shutDownCalled_.notify_all();
    for (auto& [id, promise] : owed)
        promise.set_value(std::nullopt);
}

bool PendingFixes::waitForShutDown(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return shutDownCalled_.wait_for(lock, timeout, [this] { return shutDown_; });
}

} // namespace location
