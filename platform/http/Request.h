#pragma once
// One GET request: a path built from fixed pieces and values, and ordered named query values.
// Values, query names and query values are percent-encoded as UTF-8 keeping only RFC 3986's
// unreserved characters, so a value never adds a path segment, a query or a fragment; fixed pieces
// are placed as they are. A plain value; build it on any thread.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace http {

class Request {
public:
    Request& appendPath(std::string_view fixed);
    // An empty value leaves its place empty: the fixed pieces on either side meet.
    Request& appendPathValue(std::string_view value);
    Request& addQuery(std::string_view name, std::string_view text);
    // The number as decimalText() writes it.
    Request& addQuery(std::string_view name, double number);

    // The encoded path, e.g. "/clockings/in/ACC%201/operator/7".
    const std::string& path() const { return path_; }
    // The encoded query without its '?', empty when there are no query values.
    std::string query() const;
    // The path, then '?' and the query if there is one.
    std::string target() const;

private:
    std::string path_;
    std::vector<std::pair<std::string, std::string>> query_; // encoded name and value
};

// Every byte but ASCII letters, digits and "-._~" as '%' and two upper-case hex digits.
std::string percentEncode(std::string_view text);

// The shortest decimal text, with a dot and without an exponent, that reads back as exactly `number`.
std::string decimalText(double number);

} // namespace http
