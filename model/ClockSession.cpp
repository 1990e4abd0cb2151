/*
 * Converts a ClockSession to and from JSON. The three texts go through a key table. The current
 * record and the code list are nested values: they are written as null when absent and read back
 * by their own rules, so each comes back absent rather than empty.
 */
#include "model/ClockSession.h"

#include "model/JsonText.h"
#include "model/SessionKeys.h"

#include <array>

namespace ferntally {

namespace {
namespace key = sessionkey;

constexpr std::array<TextMember<ClockSession>, 3> kTextMembers{{
    {key::kAccountNumber, &ClockSession::AccountNumber},
    {key::kOperatorNumber, &ClockSession::OperatorNumber},
    {key::kOperatorName, &ClockSession::OperatorName},
}};

// A missing member, null, or any value that is not an object reads as no record. This is how the
// null written for an absent record comes back absent.
std::optional<ClockRecord> recordFromJson(const nlohmann::json* member) {
    if (member == nullptr || !member->is_object()) {
        return std::nullopt;
    }
    return member->get<ClockRecord>();
}
} // namespace

void to_json(nlohmann::json& j, const ClockSession& session) {
    j = nlohmann::json::object();
    writeTexts<ClockSession>(j, session, kTextMembers);
    j[key::kCurrentRecord] = orNull(session.CurrentRecord);
    j[key::kCodes] = orNull(session.Codes);
}

void from_json(const nlohmann::json& j, ClockSession& session) {
    readTexts<ClockSession>(j, session, kTextMembers);
    session.CurrentRecord = recordFromJson(findMember(j, key::kCurrentRecord));
    const nlohmann::json* codes = findMember(j, key::kCodes);
    // A missing codes member skips codeListFromJson; null or a non-array there gives nullopt from
    // it as well.
    session.Codes = codes ? codeListFromJson(*codes) : std::nullopt;
}

} // namespace ferntally
