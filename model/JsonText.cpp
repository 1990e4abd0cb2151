#include "model/JsonText.h"

namespace ferntally {

const nlohmann::json* findMember(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

Text readText(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = findMember(object, key);
    if (member == nullptr) {
        return std::nullopt;
    }
    if (member->is_string()) {
        return member->get_ref<const std::string&>();
    }
    // A service that sends a code or an id as a number still means that text.
    if (member->is_number() || member->is_boolean()) {
        return member->dump();
    }
    return std::nullopt;
}

} // namespace ferntally
