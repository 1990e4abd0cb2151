#pragma once
// The device's location service: one process-wide instance (shared()), which the app installs at
// start-up (the Qt adapter) and tests replace (ScriptedLocationService). With none installed, the
// shared instance is a service that is not available and knows no position.
//
// Every operation may be called from any thread and may throw. The futures answer on whichever
// thread the service reports on; a fix's future answers by the end of its time-out at the latest.
// setShared() may only be called while no caller is using the shared instance.

#include "platform/location/Position.h"

#include <chrono>
#include <future>
#include <memory>
#include <optional>

namespace location {

class LocationService {
public:
    virtual ~LocationService() = default;

    static LocationService& shared();
    // nullptr restores the service that is not available.
    static void setShared(std::unique_ptr<LocationService> service);

    // Fixes less accurate than this many metres are not taken.
    virtual void setDesiredAccuracy(double metres) = 0;
    // The position the service already holds, of any age, or nothing.
    virtual std::future<std::optional<Position>> lastKnownPosition() = 0;
    // The device can give positions at all.
    virtual bool isAvailable() = 0;
    // Position services are switched on and may be used.
    virtual bool isEnabled() = 0;
    // One new fix, or nothing when none came within the time-out.
    virtual std::future<std::optional<Position>> requestFix(std::chrono::milliseconds timeout,
                                                            bool includeHeading) = 0;
    // Answers every fix still waiting with nothing at once, and every fix asked for afterwards too.
    // The app calls it when it quits, so that no worker is left waiting for a position.
    virtual void shutDown() = 0;
};

} // namespace location
