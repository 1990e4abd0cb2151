#pragma once
// The two fixed rules for an operator's scanned code, in one place. The number stored with a
// clocking is the scanned code with surrounding blanks removed; the value placed in the
// current-clocking fetch's path is that number in ASCII upper case, since the service matches
// operator codes without regard to letter case. Pure functions: any thread.

#include <algorithm>
#include <string>
#include <string_view>

namespace rules {

// Removes surrounding blanks (spaces, tabs, line breaks).
inline std::string operatorNumberFromScan(std::string_view scanned) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = scanned.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = scanned.find_last_not_of(blanks);
    return std::string(scanned.substr(first, last - first + 1));
}

// ASCII letters to upper case; every other byte unchanged.
inline std::string fetchPathValue(std::string_view operatorNumber) {
    std::string value(operatorNumber);
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    });
    return value;
}

} // namespace rules
