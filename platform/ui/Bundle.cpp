/*
 * Holds one table of localised strings, read with a string_view key.
 */
#include "platform/ui/Bundle.h"

#include <nlohmann/json.hpp>

namespace ui {

Bundle& Bundle::main() {
    static Bundle bundle;
    return bundle;
}

std::string Bundle::localizedString(std::string_view key) const {
    auto it = strings_.find(key);
    // An unknown key answers with itself, so "Save" with no entry shows "Save".
    return it != strings_.end() ? it->second : std::string(key);
}

void Bundle::loadStrings(std::string_view json) {
    strings_.clear();
    // Parsing without exceptions means bad JSON is not an object, and the cleared table stays
    // empty.
    auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object())
        return;
    // Values that are not strings are skipped.
    for (auto& [key, value] : parsed.items())
        if (value.is_string())
            strings_[key] = value.get<std::string>();
}

} // namespace ui
