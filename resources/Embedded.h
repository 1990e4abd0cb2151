#pragma once
// Resource files compiled into the binary, so the app needs no files of its own at run time.

#include <string_view>

namespace resources {

// The main storyboard: the navigation controller and the four scenes.
std::string_view mainStoryboard();
// The localised strings, a JSON object of key/text pairs.
std::string_view localizableStrings();

} // namespace resources
