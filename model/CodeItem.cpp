/*
 * Converts a CodeItem to and from JSON through a two-entry key table. It also reads a whole code
 * list, all or nothing, in array order.
 */
#include "model/CodeItem.h"

#include "model/JsonText.h"
#include "resources/ServiceContract.h"

#include <algorithm>
#include <array>

namespace ferntally {

namespace {
namespace key = contract::key;

constexpr std::array<TextMember<CodeItem>, 2> kMembers{{
    {key::kCode, &CodeItem::Code},
    {key::kDescription, &CodeItem::description},
}};
} // namespace

void to_json(nlohmann::json& j, const CodeItem& item) {
    j = nlohmann::json::object();
    writeTexts<CodeItem>(j, item, kMembers);
}

void from_json(const nlohmann::json& j, CodeItem& item) {
    readTexts<CodeItem>(j, item, kMembers);
}

std::optional<std::vector<CodeItem>> codeListFromJson(const nlohmann::json& j) {
    // One entry that is not an object refuses the whole list before any item is read. An empty
    // array passes all_of and gives an empty list, not nullopt.
    if (!j.is_array() || !std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_object(); })) {
        return std::nullopt;
    }
    std::vector<CodeItem> items;
    // Items are pushed in array order and duplicates are kept, so a written list reads back equal.
    items.reserve(j.size());
    for (const auto& entry : j) {
        items.push_back(entry.get<CodeItem>());
    }
    return items;
}

} // namespace ferntally
