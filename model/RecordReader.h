#pragma once
// The one way from JSON text to the records and from a ClockSession to its text. Every reader
// returns nullopt for an unreadable text: empty, not JSON, JSON null, the wrong shape (an object
// where a list is expected or the other way round), nested deeper than kMaxBodyDepth, holding a NUL
// byte, or holding a number too large for a double. Reading never throws and keeps only the
// records' own members. Pure functions without shared state: any thread.

#include "model/ClockRecord.h"
#include "model/ClockSession.h"
#include "model/CodeItem.h"
#include "model/LookupResult.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferntally {

// The deepest nesting of arrays and objects that a text may have. The records need three levels
// (a session, its code list, one code); the rest leaves room for members the records do not keep.
// Deeper texts are refused before parsing: the JSON library copies, compares and writes values
// recursively and would run out of stack on a deep one.
inline constexpr std::size_t kMaxBodyDepth = 8;

// A body that is one JSON object.
std::optional<ClockRecord> readClockRecord(std::string_view body);
std::optional<LookupResult> readLookupResult(std::string_view body);
// A body that is one JSON array whose entries are all objects; an empty array is an empty list.
std::optional<std::vector<CodeItem>> readCodeList(std::string_view body);
// A text written by writeClockSession.
std::optional<ClockSession> readClockSession(std::string_view text);

// The session as compact JSON text. Never throws: bytes that are not UTF-8 are written as U+FFFD.
std::string writeClockSession(const ClockSession& session);

} // namespace ferntally
