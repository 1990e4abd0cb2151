#pragma once
// The answer of the operator check: the operator's name and whether the service accepts them. A
// plain value: default-constructed with every member absent; it checks nothing. Its JSON form uses
// the service's keys, and reading keeps only these three members.

#include "model/Text.h"

#include <nlohmann/json_fwd.hpp>

namespace ferntally {

struct LookupResult {
    Text Name;
    Text Status;
    Text operatorId; // the service's further member; the app does not read it

    bool operator==(const LookupResult&) const = default;
};

void to_json(nlohmann::json& j, const LookupResult& result);
// Reads the members of a JSON object; any other value gives a result with every member absent.
void from_json(const nlohmann::json& j, LookupResult& result);

} // namespace ferntally
