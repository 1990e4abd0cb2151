#pragma once
// The clocking web service's contract, as this app speaks it: base address, paths, query names,
// JSON keys and status values. Both the app and tools/clocking-service read them from here, and the
// README's "Clocking service contract" section documents them for a deployer.

#include <string_view>

namespace contract {

// Set by the FERNTALLY_SERVICE_BASE CMake cache setting.
inline constexpr std::string_view kDefaultBaseAddress = FERNTALLY_SERVICE_BASE;

// Paths. A value placed in a path is percent-encoded and joined with nothing in between.
inline constexpr std::string_view kAccountLookupPath = "/accounts/lookup";
inline constexpr std::string_view kOperatorCheckPath = "/operators/check";
inline constexpr std::string_view kFetchPathPrefix = "/clockings/current/"; // + operator
inline constexpr std::string_view kClockInPathHead = "/clockings/in/";      // + account
inline constexpr std::string_view kAccountOperatorPiece = "/operator/";     // + operator
inline constexpr std::string_view kOperatorCodePiece = "/code/";            // + code
inline constexpr std::string_view kClockOutPathHead = "/clockings/out/";    // + account + piece + operator

// The media type of every record the service answers; a save answered with another type is not taken
// as saved.
inline constexpr std::string_view kJsonMediaType = "application/json";

// Query names.
inline constexpr std::string_view kCodeQuery = "code";
inline constexpr std::string_view kLatitudeQuery = "lat";
inline constexpr std::string_view kLongitudeQuery = "lon";
inline constexpr std::string_view kOperatorCodeQuery = "operatorCode";

// JSON keys of the service's records.
namespace key {
inline constexpr std::string_view kStatus = "status";
inline constexpr std::string_view kCode = "code";
inline constexpr std::string_view kDate = "date";
inline constexpr std::string_view kHours = "hours";
inline constexpr std::string_view kMessage = "message";
inline constexpr std::string_view kClockingId = "clockingId"; // ClockRecord's further member
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kOperatorId = "operatorId";   // LookupResult's further member
inline constexpr std::string_view kDescription = "description"; // CodeItem's further member
} // namespace key

// Status values.
inline constexpr std::string_view kOperatorAccepted =
    "ACTIVE"; // LookupResult.status of an operator who may clock
inline constexpr std::string_view kOperatorBlocked = "BLOCKED"; // any other value is refused too
inline constexpr std::string_view kClockingOpen =
    "OPEN"; // ClockRecord.status: the operator has an open clocking
inline constexpr std::string_view kClockingClosed = "CLOSED"; // ClockRecord.status: no open clocking

} // namespace contract
