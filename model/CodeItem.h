#pragma once
// One entry of an account's list of clocking codes, as the service answers it. A plain value:
// default-constructed with both members absent; it checks nothing. Its JSON form uses the
// service's keys, and reading keeps only these two members.

#include "model/Text.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace ferntally {

struct CodeItem {
    Text Code;
    Text description; // the service's further member; the app only carries it along

    bool operator==(const CodeItem&) const = default;
};

void to_json(nlohmann::json& j, const CodeItem& item);
// Reads the members of a JSON object; any other value gives an item with both members absent.
void from_json(const nlohmann::json& j, CodeItem& item);

// A JSON array whose entries are all objects, as code items in array order, duplicates kept.
// Anything else, an array with one entry that is not an object included, is nullopt: such a list
// cannot be shown entry for entry.
std::optional<std::vector<CodeItem>> codeListFromJson(const nlohmann::json& j);

} // namespace ferntally
