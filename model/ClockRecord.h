#pragma once
// A clocking record as the service answers the current-clocking fetch and both saves. A plain
// value: default-constructed with every member absent; it checks nothing. Its JSON form uses the
// service's keys, and reading keeps only these six members.

#include "model/Text.h"

#include <nlohmann/json_fwd.hpp>

namespace ferntally {

struct ClockRecord {
    Text Status;
    Text Code;
    Text Date;
    Text Hours;
    Text Message;
    Text clockingId; // the service's further member; the app only carries it along

    bool operator==(const ClockRecord&) const = default;
};

void to_json(nlohmann::json& j, const ClockRecord& record);
// Reads the members of a JSON object; any other value gives a record with every member absent.
void from_json(const nlohmann::json& j, ClockRecord& record);

} // namespace ferntally
