#pragma once
// The app's localised strings: a key's text, or the key itself when it has none.

#include <map>
#include <string>
#include <string_view>

namespace ui {

class Bundle {
public:
    static Bundle& main();

    std::string localizedString(std::string_view key) const;

    // Loads the strings from a JSON object of key/text pairs; anything else leaves the table empty.
    void loadStrings(std::string_view json);
    void setStrings(std::map<std::string, std::string, std::less<>> strings) {
        strings_ = std::move(strings);
    }

private:
    std::map<std::string, std::string, std::less<>> strings_;
};

} // namespace ui
