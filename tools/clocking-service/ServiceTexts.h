#pragma once
// The clocking service's own sentences: the refusals it answers with a 4xx or 5xx status, and the
// messages of its clocking records. Defined here once.

#include <string_view>

namespace clocking::texts {

inline constexpr std::string_view kUnknownAccount = "This account is not known.";
inline constexpr std::string_view kUnknownOperator = "This operator code is not known.";
inline constexpr std::string_view kUnknownCode = "This code is not one of the account's clocking codes.";
inline constexpr std::string_view kOperatorBlocked = "This operator may not clock in or out.";
inline constexpr std::string_view kAlreadyClockedIn = "This operator is already clocked in.";
inline constexpr std::string_view kNotClockedIn = "This operator is not clocked in.";
inline constexpr std::string_view kClockedInElsewhere = "This operator is clocked in on another account.";
inline constexpr std::string_view kMissingCode = "The request has no account code.";
inline constexpr std::string_view kMissingOperatorCode = "The request has no operator code.";
inline constexpr std::string_view kBadPosition = "The request's latitude or longitude is not a number.";
inline constexpr std::string_view kBadAddress = "The request's address is not valid.";
inline constexpr std::string_view kNoSuchRequest = "The clocking service has no such request.";
inline constexpr std::string_view kOnlyGet = "The clocking service answers GET requests only.";
inline constexpr std::string_view kInternalFailure = "The clocking service failed to answer.";

// Messages of clocking records; the time is "HH:MM", the hours as in the records.
inline constexpr std::string_view kClockedInAt = "Clocked in at ";
inline constexpr std::string_view kClockedOutAt = "Clocked out at ";
inline constexpr std::string_view kAfterHours = " after ";
inline constexpr std::string_view kHoursEnd = " hours.";

} // namespace clocking::texts
