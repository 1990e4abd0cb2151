#pragma once
// A position of the device as the location service gives it: degrees, metres, and a heading in
// degrees clockwise from true north when the fix carried one.

#include <optional>

namespace location {

struct Position {
    // horizontalAccuracy when the source did not say how accurate the fix is.
    static constexpr double kUnknownAccuracy = -1.0;

    double latitude = 0.0;
    double longitude = 0.0;
    std::optional<double> heading;
    double horizontalAccuracy = kUnknownAccuracy;

    friend bool operator==(const Position&, const Position&) = default;
};

} // namespace location
