/*
 * Percent-decodes text and splits a request target into its raw path and its query. The path is
 * decoded as one string; the query is split on '&' into name=value pairs, and each name and value
 * is decoded with '+' read as a blank. Any broken escape makes the whole target fail.
 */
#include "tools/clocking-service/RequestTarget.h"

namespace clocking {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> percentDecode(std::string_view text, bool plusIsBlank) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must be inside the text: "%4" at the end fails, while "%2F" gives '/'.
            const bool complete = i + 2 < text.size();
            const int high = complete ? hexValue(text[i + 1]) : -1;
            const int low = complete ? hexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0)
                return std::nullopt;
            decoded.push_back(static_cast<char>(high * 16 + low));
            // This skips the two digits; the loop's own ++i then moves past the '%'.
            i += 2;
        } else {
            // '+' turns into a blank only in query parts; in paths it stays a '+'.
            decoded.push_back(plusIsBlank && c == '+' ? ' ' : c);
        }
    }
    return decoded;
}

std::optional<RequestTarget> RequestTarget::parse(std::string_view target) {
    RequestTarget parsed;
    // Only the first '?' splits; any later '?' belongs to the query.
    const std::size_t mark = target.find('?');
    parsed.rawPath_ = std::string(target.substr(0, mark));
    auto path = percentDecode(parsed.rawPath_);
    if (!path)
        return std::nullopt;
    parsed.path_ = std::move(*path);
    std::string_view rest = mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
        // Empty pairs, as in "a=1&&b=2" or after a trailing '&', are skipped.
        if (pair.empty())
            continue;
        // A pair without '=' gets an empty value, so "flag" is kept as ("flag", "").
        const std::size_t equals = pair.find('=');
        auto name = percentDecode(pair.substr(0, equals), true);
        auto value = percentDecode(
            equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1), true);
        if (!name || !value)
            return std::nullopt;
        // Repeated names are all kept in order, and queryValue returns the first of them.
        parsed.query_.emplace_back(std::move(*name), std::move(*value));
    }
    return parsed;
}

const std::string* RequestTarget::queryValue(std::string_view name) const {
    for (const auto& [key, value] : query_)
        if (key == name)
            return &value;
    return nullptr;
}

} // namespace clocking
