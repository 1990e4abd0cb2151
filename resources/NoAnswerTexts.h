#pragma once
// The sentence a response carries as its body when no answer arrived, one for each kind of transfer
// failure, so that an alert that shows the body is never blank. The user reads them as they stand.

#include <string_view>

namespace texts::noAnswer {

inline constexpr std::string_view kUnreachable = "The clocking service could not be reached.";
inline constexpr std::string_view kTimedOut = "The clocking service did not answer in time.";
inline constexpr std::string_view kTooLarge = "The clocking service's answer was too large to be read.";
inline constexpr std::string_view kCutOff = "The clocking service's answer was cut off before its end.";
inline constexpr std::string_view kNoProperAnswer = "The clocking service did not send a proper answer.";
inline constexpr std::string_view kTooManyRedirects =
    "The clocking service sent the request on to other addresses too many times.";
inline constexpr std::string_view kNotTrusted = "The clocking service's identity could not be verified.";
inline constexpr std::string_view kNotSecure =
    "A secure connection to the clocking service could not be made.";
inline constexpr std::string_view kBadAddress = "The clocking service's address is not valid.";
inline constexpr std::string_view kFailed = "The request to the clocking service failed.";

} // namespace texts::noAnswer
