#include "model/RecordReader.h"

#include <nlohmann/json.hpp>

namespace ferntally {

namespace {

using nlohmann::json;

// Counts the nesting of arrays and objects outside strings. A NUL byte refuses the text as well:
// the JSON library takes it for the end of input and would read "{}\0junk" as "{}".
bool isShallowEnough(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxBodyDepth) {
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

// The parsed text, or a discarded value (neither object nor array) when it is unreadable.
json parse(std::string_view text) {
    if (!isShallowEnough(text)) {
        return json(json::value_t::discarded);
    }
    // Without exceptions a syntax error and a number overflow both give a discarded value.
    return json::parse(text.begin(), text.end(), nullptr, false);
}

template <class Record>
std::optional<Record> readObject(std::string_view text) {
    try {
        const json j = parse(text);
        if (!j.is_object()) {
            return std::nullopt;
        }
        return j.get<Record>();
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<ClockRecord> readClockRecord(std::string_view body) {
    return readObject<ClockRecord>(body);
}

std::optional<LookupResult> readLookupResult(std::string_view body) {
    return readObject<LookupResult>(body);
}

std::optional<ClockSession> readClockSession(std::string_view text) {
    return readObject<ClockSession>(text);
}

std::optional<std::vector<CodeItem>> readCodeList(std::string_view body) {
    try {
        return codeListFromJson(parse(body));
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

std::string writeClockSession(const ClockSession& session) {
    return json(session).dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace ferntally
