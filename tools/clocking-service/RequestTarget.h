#pragma once
// The target of one request as it arrived ("/api/clockings/current/OP%2F7?x=1"), split into its raw
// path and query and percent-decoded. The service matches its routes on the raw path, so that an
// encoded '/' inside a value never adds a path segment, and decodes each value on its own.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clocking {

class RequestTarget {
public:
    // nullopt when a '%' in the path or the query is not followed by two hexadecimal digits.
    static std::optional<RequestTarget> parse(std::string_view target);

    const std::string& rawPath() const { return rawPath_; }
    // The whole path decoded: for the log only, since a decoded '/' no longer tells places apart.
    const std::string& path() const { return path_; }
    // Names and values decoded, in the order of the query; '+' stands for a blank.
    const std::vector<std::pair<std::string, std::string>>& query() const { return query_; }
    // The value of the first query value with this name, or nullptr.
    const std::string* queryValue(std::string_view name) const;

private:
    std::string rawPath_;
    std::string path_;
    std::vector<std::pair<std::string, std::string>> query_;
};

// '%' and two hexadecimal digits become that byte; nullopt for any other use of '%'.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsBlank = false);

} // namespace clocking
