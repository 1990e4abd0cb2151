#pragma once
// The device position query's fixed settings, in one place.

#include <chrono>

namespace locationsettings {

// Every query sets the shared location service's desired accuracy to this many metres.
inline constexpr double kDesiredAccuracyMetres = 300.0;
// How long one fix may take before the query answers without a position.
inline constexpr std::chrono::milliseconds kFixTimeout = std::chrono::seconds(15);

} // namespace locationsettings
