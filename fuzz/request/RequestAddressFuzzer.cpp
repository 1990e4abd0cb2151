// Builds a request's address from arbitrary values between fixed path pieces, and arbitrary query
// names, texts and numbers. A value must never add a path segment, a query value or a fragment:
// every value place holds only RFC 3986 unreserved characters and '%' with two upper-case hex
// digits, and decodes back to the value. A number's text reads back as exactly that number.

#include "FuzzCheck.h"

#include "platform/http/Request.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzzcheck::require;

// Each starts and ends with '/', which a value place can never hold, so the places can be found.
constexpr std::array<std::string_view, 4> kPieces{"/clockings/in/", "/operator/", "/code/", "/"};

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int upperHexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value a place stands for, or nullopt when the place holds anything but unreserved
// characters and '%XX'.
std::optional<std::string> decodePlace(std::string_view place) {
    std::string value;
    for (std::size_t i = 0; i < place.size(); ++i) {
        if (isUnreserved(place[i])) {
            value.push_back(place[i]);
            continue;
        }
        if (place[i] != '%' || i + 2 >= place.size())
            return std::nullopt;
        const int high = upperHexValue(place[i + 1]);
        const int low = upperHexValue(place[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        value.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return value;
}

void requirePlace(std::string_view place, std::string_view value) {
    const std::optional<std::string> decoded = decodePlace(place);
    require(decoded.has_value(), "a value place holds only unreserved characters and %XX");
    require(*decoded == value, "a value place decodes to its value");
}

void requireNumberText(double number, std::string_view text) {
    if (!std::isfinite(number))
        return;
    double back = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
    require(error == std::errc{} && end == text.data() + text.size(), "a number's text is a number");
    require(back == number, "a number's text reads back as the same number");
    require(text.find_first_not_of("-0123456789.") == std::string_view::npos,
            "a number's text has no exponent");
}

struct Step {
    bool isValue;
    std::string text; // the fixed piece, or the value
};

// Walks the path through the fixed pieces and value places in the order they were appended.
void requirePath(const std::string& path, const std::vector<Step>& steps) {
    std::size_t pos = 0;
    for (const Step& step : steps) {
        if (!step.isValue) {
            require(path.compare(pos, step.text.size(), step.text) == 0, "a fixed piece stands as it is");
            pos += step.text.size();
            continue;
        }
        const std::size_t end = std::min(path.find('/', pos), path.size());
        requirePlace(std::string_view(path).substr(pos, end - pos), step.text);
        pos = end;
    }
    require(pos == path.size(), "the path holds nothing but its pieces and values");
}

struct Query {
    std::string name;
    std::string value; // a number's text for a number
};

void requireQuery(const std::string& query, const std::vector<Query>& expected) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        require(pos <= query.size(), "every query value is in the query");
        const std::size_t end = std::min(query.find('&', pos), query.size());
        const std::string_view pair = std::string_view(query).substr(pos, end - pos);
        const std::size_t equals = pair.find('=');
        require(equals != std::string_view::npos, "a query value has its '='");
        requirePlace(pair.substr(0, equals), expected[i].name);
        requirePlace(pair.substr(equals + 1), expected[i].value);
        pos = end + 1;
    }
    require(expected.empty() ? query.empty() : pos == query.size() + 1, "the query holds nothing else");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    http::Request request;
    std::vector<Step> steps;
    std::vector<Query> queries;
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: {
            // A value always follows a fixed piece, so two values never meet.
            std::string piece(kPieces[input.ConsumeIntegralInRange<std::size_t>(0, kPieces.size() - 1)]);
            std::string value = input.ConsumeRandomLengthString(64);
            request.appendPath(piece).appendPathValue(value);
            steps.push_back({false, std::move(piece)});
            steps.push_back({true, std::move(value)});
            break;
        }
        case 1: {
            std::string piece(kPieces[input.ConsumeIntegralInRange<std::size_t>(0, kPieces.size() - 1)]);
            request.appendPath(piece);
            steps.push_back({false, std::move(piece)});
            break;
        }
        case 2: {
            std::string name = input.ConsumeRandomLengthString(16);
            std::string text = input.ConsumeRandomLengthString(64);
            request.addQuery(name, text);
            queries.push_back({std::move(name), std::move(text)});
            break;
        }
        default: {
            std::string name = input.ConsumeRandomLengthString(16);
            const double number = std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
            const std::string text = http::decimalText(number);
            requireNumberText(number, text);
            request.addQuery(name, number);
            queries.push_back({std::move(name), text});
            break;
        }
        }
    }
    requirePath(request.path(), steps);
    const std::string query = request.query();
    requireQuery(query, queries);
    require(request.target() == (queries.empty() ? request.path() : request.path() + "?" + query),
            "the target is the path, then '?' and the query");
    return 0;
}
