#pragma once
// What both save screens show of a clocking that the service has recorded. Pure functions: any thread.

#include "model/ClockSession.h"

#include <string>
#include <string_view>

namespace ferntally {

// The success alert's message: the answered record's message, empty when it has none. An answer that
// cannot be read still means the clocking was recorded, so it gives a plain "Saved." and never an
// error, which would invite a second, duplicate clocking.
std::string savedMessage(std::string_view body);

// The operator's number, the separator and the name, an absent value counting as empty text.
std::string operatorLine(const ClockSession& session);

} // namespace ferntally
