#pragma once
// The text of a record member. An absent text (nullopt) differs from an empty one: the service
// may send an empty string where it has nothing to say, and null or nothing where it has no value.

#include <optional>
#include <string>

namespace ferntally {

using Text = std::optional<std::string>;

} // namespace ferntally
