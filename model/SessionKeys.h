#pragma once
// The JSON keys of the ClockSession text. Only the app reads the text it writes, so these keys
// are the app's own and live here rather than in the service contract.

#include <string_view>

namespace ferntally::sessionkey {

inline constexpr std::string_view kAccountNumber = "accountNumber";
inline constexpr std::string_view kOperatorNumber = "operatorNumber";
inline constexpr std::string_view kOperatorName = "operatorName";
inline constexpr std::string_view kCurrentRecord = "currentRecord";
inline constexpr std::string_view kCodes = "codes";

} // namespace ferntally::sessionkey
