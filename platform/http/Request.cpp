/*
 * Builds HTTP request targets. percentEncode() turns every byte outside ASCII letters, digits and
 * "-._~" into '%' plus two hex digits, and decimalText() writes a double in fixed notation with
 * std::to_chars. Request stores each path value and each query name and value already encoded, so
 * query() and target() only join the stored pieces.
 */
#include "platform/http/Request.h"

#include <array>
#include <charconv>

namespace http {
namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Reserves the worst case, where every byte becomes three characters.
    encoded.reserve(text.size() * 3);
    for (const char ch : text) {
        // The cast keeps bytes above 0x7F positive, so both nibbles index kHex within 0-15. For
        // example, the space 0x20 becomes "%20" and 0xC3 becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            encoded.push_back(ch);
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[c >> 4]);
            encoded.push_back(kHex[c & 0x0F]);
        }
    }
    return encoded;
}

std::string decimalText(double number) {
    // Fixed notation of the smallest double needs about 330 characters.
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::fixed);
    // If to_chars fails, the result is empty, so addQuery() with a number then adds an empty
    // value.
    if (error != std::errc{})
        return {};
    return std::string(buffer.data(), end);
}

Request& Request::appendPath(std::string_view fixed) {
    path_.append(fixed);
    return *this;
}

Request& Request::appendPathValue(std::string_view value) {
    path_.append(percentEncode(value));
    return *this;
}

Request& Request::addQuery(std::string_view name, std::string_view text) {
    // Pairs are kept in the order they are added, and a repeated name stays as its own pair.
    query_.emplace_back(percentEncode(name), percentEncode(text));
    return *this;
}

Request& Request::addQuery(std::string_view name, double number) {
    return addQuery(name, decimalText(number));
}

std::string Request::query() const {
    std::string joined;
    for (const auto& [name, value] : query_) {
        // Puts '&' only between pairs, so a=1 and b=2 give "a=1&b=2".
        if (!joined.empty())
            joined.push_back('&');
        joined.append(name).append("=").append(value);
    }
    return joined;
}

std::string Request::target() const {
    if (query_.empty())
        return path_;
    return path_ + "?" + query();
}

} // namespace http
