#pragma once
// The state of one clocking on its way from the home screen to a summary screen, handed from
// screen to screen as JSON text. A plain value: default-constructed with every member absent (no
// record, no list, not an empty one); it checks nothing. Writing and reading its JSON form gives
// back an equal session, absent members, empty texts, list order and duplicates included.

#include "model/ClockRecord.h"
#include "model/CodeItem.h"
#include "model/Text.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace ferntally {

struct ClockSession {
    Text AccountNumber;
    Text OperatorNumber;
    Text OperatorName;
    std::optional<ClockRecord> CurrentRecord;
    std::optional<std::vector<CodeItem>> Codes;

    bool operator==(const ClockSession&) const = default;
};

// Writes all five members, an absent one as null, the nested records with all their members.
void to_json(nlohmann::json& j, const ClockSession& session);
// Reads the members of a JSON object. A member of the wrong kind reads as absent: a current record
// that is not an object, a code list that is not an array of objects. Any other value gives a
// session with every member absent.
void from_json(const nlohmann::json& j, ClockSession& session);

} // namespace ferntally
