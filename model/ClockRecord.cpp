/*
 * Converts a ClockRecord to and from JSON through one table that pairs each of its six text
 * members with the service's key, so both directions use the same keys.
 */
#include "model/ClockRecord.h"

#include "model/JsonText.h"
#include "resources/ServiceContract.h"

#include <array>

namespace ferntally {

namespace {
namespace key = contract::key;

constexpr std::array<TextMember<ClockRecord>, 6> kMembers{{
    {key::kStatus, &ClockRecord::Status},
    {key::kCode, &ClockRecord::Code},
    {key::kDate, &ClockRecord::Date},
    {key::kHours, &ClockRecord::Hours},
    {key::kMessage, &ClockRecord::Message},
    {key::kClockingId, &ClockRecord::clockingId},
}};
} // namespace

void to_json(nlohmann::json& j, const ClockRecord& record) {
    // Starting from an empty object drops anything j held before, so the result has exactly the
    // six keys, absent members as null.
    j = nlohmann::json::object();
    writeTexts<ClockRecord>(j, record, kMembers);
}

void from_json(const nlohmann::json& j, ClockRecord& record) {
    readTexts<ClockRecord>(j, record, kMembers);
}

} // namespace ferntally
