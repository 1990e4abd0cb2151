// Reads an arbitrary body as each record kind and as the code list. Reading must never crash,
// and a session made of what was read must come back equal from its own text.

#include "FuzzCheck.h"

#include "model/RecordReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace ferntally;

void requireRoundTrip(const ClockSession& session) {
    const std::optional<ClockSession> back = readClockSession(writeClockSession(session));
    fuzzcheck::require(back.has_value(), "a written session reads back");
    fuzzcheck::require(*back == session, "a written session reads back equal");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);

    const std::optional<ClockRecord> record = readClockRecord(body);
    const std::optional<LookupResult> lookup = readLookupResult(body);
    const std::optional<std::vector<CodeItem>> codes = readCodeList(body);
    const std::optional<ClockSession> session = readClockSession(body);
    fuzzcheck::require(!(codes && (record || lookup || session)), "a body is a list or an object, not both");

    if (session)
        requireRoundTrip(*session);

    // The session as the screens build it from the service's answers.
    ClockSession built;
    if (lookup) {
        built.OperatorName = lookup->Name;
        built.OperatorNumber = lookup->operatorId;
    }
    if (record) {
        built.AccountNumber = record->Code;
        built.CurrentRecord = record;
    }
    built.Codes = codes;
    requireRoundTrip(built);
    return 0;
}
