#pragma once
// The device's current position for the account lookup. GetCurrentPosition answers the position the
// shared location service already holds, or else one new fix, and never fails: a service that is not
// available or not enabled, a fix that does not come, and any failure raised while asking (written
// once to the diagnostic log) all answer nothing.
//
// Any thread. The query runs as a background task, so the caller is never held; the future answers
// on a worker thread once the query has ended.

#include "platform/location/Position.h"

#include <future>
#include <optional>

namespace ferntally {

class LocationHelper {
public:
    LocationHelper() = default;

    static std::future<std::optional<location::Position>> GetCurrentPosition();
};

} // namespace ferntally
