/*
 * Keeps the process-wide location service in one function-local slot guarded by a mutex. The slot
 * starts with a service that is never available and answers every position request with a future
 * that is already ready and empty. shared() reads the slot's pointer under the lock. setShared()
 * swaps in a new service, or a new unavailable one when given nullptr.
 */
#include "platform/location/LocationService.h"

#include <mutex>
#include <utility>

namespace location {
namespace {

// The future is ready before it is returned, so a caller's get() returns nothing at once.
std::future<std::optional<Position>> noPosition() {
    std::promise<std::optional<Position>> none;
    none.set_value(std::nullopt);
    return none.get_future();
}

// The shared instance until one is installed: a device without position services.
class UnavailableLocationService final : public LocationService {
public:
    void setDesiredAccuracy(double) override {}
    std::future<std::optional<Position>> lastKnownPosition() override { return noPosition(); }
    bool isAvailable() override { return false; }
    bool isEnabled() override { return false; }
    std::future<std::optional<Position>> requestFix(std::chrono::milliseconds, bool) override {
        return noPosition();
    }
    void shutDown() override {}
};

struct Slot {
    std::mutex mutex;
    std::unique_ptr<LocationService> service = std::make_unique<UnavailableLocationService>();
};

Slot& slot() {
    static Slot instance;
    return instance;
}

} // namespace

LocationService& LocationService::shared() {
    Slot& s = slot();
    std::lock_guard lock(s.mutex);
    // The lock covers only the read of the pointer; the reference is used after it is released.
    return *s.service;
}

void LocationService::setShared(std::unique_ptr<LocationService> service) {
    Slot& s = slot();
    std::unique_ptr<LocationService> previous;
    {
        std::lock_guard lock(s.mutex);
        // The old service moves into `previous`, which is destroyed at the end of the function,
        // after the lock is released.
        previous = std::exchange(s.service, service ? std::move(service)
                                                    : std::make_unique<UnavailableLocationService>());
    }
}

} // namespace location
