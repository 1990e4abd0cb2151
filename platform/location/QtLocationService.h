#pragma once
// The location service over QtPositioning (GeoClue2 on Linux through the default source). Qt has no
// accuracy setting and a new source knows no position, so this service keeps its one source alive and
// remembers every valid fix as the last known position. The desired accuracy is a wish: a fix within
// it (or one that does not say how accurate it is) answers at once; a coarser one is kept as the best
// so far, answered at the time-out unless a better one comes. No source, a source with no positioning
// methods, or an access error make it not available or not enabled. A fix passes its time-out to Qt
// and also keeps its own timer, so it answers by its time-out.
//
// Create and destroy it on the thread of the Qt event loop that drives its source (the main thread
// in the app). Its operations may be called from any thread: work on the source is handed to that
// thread and never waited for, and the futures answer on it, or at once on the thread that shuts the
// service down, which needs no event loop to run.

#include "platform/location/LocationService.h"

#include <atomic>
#include <memory>
#include <mutex>

class QGeoPositionInfoSource;
class QObject;

namespace location {

class QtLocationService final : public LocationService {
public:
    // Over QGeoPositionInfoSource::createDefaultSource(); without one the service is not available.
    static std::unique_ptr<QtLocationService> createDefault();

    // Takes the source; a null source makes the service not available.
    explicit QtLocationService(std::unique_ptr<QGeoPositionInfoSource> source);
    // Fixes still waiting answer nothing.
    ~QtLocationService() override;

    void setDesiredAccuracy(double metres) override;
    std::future<std::optional<Position>> lastKnownPosition() override;
    bool isAvailable() override;
    bool isEnabled() override;
    std::future<std::optional<Position>> requestFix(std::chrono::milliseconds timeout,
                                                    bool includeHeading) override;
    void shutDown() override;

private:
    class Backend; // lives on the source's thread

    std::unique_ptr<Backend> backend_;
};

} // namespace location
