#pragma once
// How every record member meets JSON, in one place: finding a member, reading it as a Text,
// writing an optional value (absent as null), and a record's table of text members that pairs each
// key with its member once for both directions. nlohmann/json has no std::optional support, so the
// records' to_json/from_json go through these. Pure functions: any thread.

#include "model/Text.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string_view>

namespace ferntally {

// The member `key` of `object`, or nullptr when `object` is not an object or has no such member.
const nlohmann::json* findMember(const nlohmann::json& object, std::string_view key);

// The member `key` of `object` as a text: a string as it stands; a number or a boolean as its JSON
// text ("42", "7.5", "true"); a missing member, null, an array or an object is absent.
Text readText(const nlohmann::json& object, std::string_view key);

// An optional value as JSON: the value itself, or null when absent.
template <class T>
nlohmann::json orNull(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// One text member of a record and its JSON key.
template <class Record>
struct TextMember {
    std::string_view key;
    Text Record::*member;
};

// Adds each listed member to the object `j`.
template <class Record>
void writeTexts(nlohmann::json& j, const Record& record, std::span<const TextMember<Record>> members) {
    for (const auto& [key, member] : members) {
        j[key] = orNull(record.*member);
    }
}

// Fills each listed member from `j` by the rule of readText.
template <class Record>
void readTexts(const nlohmann::json& j, Record& record, std::span<const TextMember<Record>> members) {
    for (const auto& [key, member] : members) {
        record.*member = readText(j, key);
    }
}

} // namespace ferntally
