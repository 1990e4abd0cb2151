/*
 * Converts a LookupResult to and from JSON through one table pairing its three text members with
 * the service's keys. Reading goes through readText, so a numeric operator id reads as its JSON
 * text.
 */
#include "model/LookupResult.h"

#include "model/JsonText.h"
#include "resources/ServiceContract.h"

#include <array>

namespace ferntally {

namespace {
namespace key = contract::key;

constexpr std::array<TextMember<LookupResult>, 3> kMembers{{
    {key::kName, &LookupResult::Name},
    {key::kStatus, &LookupResult::Status},
    {key::kOperatorId, &LookupResult::operatorId},
}};
} // namespace

void to_json(nlohmann::json& j, const LookupResult& result) {
    j = nlohmann::json::object();
    writeTexts<LookupResult>(j, result, kMembers);
}

void from_json(const nlohmann::json& j, LookupResult& result) {
    readTexts<LookupResult>(j, result, kMembers);
}

} // namespace ferntally
