/*
 * Matches a raw path against a table of the five routes and answers it from the store. match
 * strips the service's prefix and tries the routes in table order, taking the first whose fixed
 * pieces and values use up the whole remaining path. Each value is percent-decoded only after it
 * has been cut out. answer then sends the operation to the store; the two query-based operations
 * are checked here first and answered 400 when a query value is missing or unusable.
 */
#include "tools/clocking-service/ContractRouter.h"

#include "resources/ServiceContract.h"
#include "tools/clocking-service/ServiceTexts.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace clocking {
namespace {

// A route: fixed pieces and value places, in the order of the path. A value ends at the next '/',
// so every piece that follows a value must begin with one.
struct Place {
    std::string_view fixed; // empty: a value goes here
};
constexpr Place kValue{};

// If a piece after a value did not begin with '/', the value would already have taken its first
// characters and the route could never match.
static_assert(contract::kAccountOperatorPiece.starts_with('/') &&
                  contract::kOperatorCodePiece.starts_with('/'),
              "a piece after a path value must start with '/'");

struct Route {
    Operation operation;
    std::vector<Place> places;
};

// The first route that matches wins.
const std::vector<Route>& routes() {
    static const std::vector<Route> table{
        {Operation::AccountLookup, {{contract::kAccountLookupPath}}},
        {Operation::OperatorCheck, {{contract::kOperatorCheckPath}}},
        {Operation::FetchCurrentClocking, {{contract::kFetchPathPrefix}, kValue}},
        {Operation::ClockIn,
         {{contract::kClockInPathHead},
          kValue,
          {contract::kAccountOperatorPiece},
          kValue,
          {contract::kOperatorCodePiece},
          kValue}},
        {Operation::ClockOut,
         {{contract::kClockOutPathHead}, kValue, {contract::kAccountOperatorPiece}, kValue}},
    };
    return table;
}

std::optional<std::vector<std::string>> matchPlaces(const std::vector<Place>& places, std::string_view path) {
    std::vector<std::string> values;
    for (const Place& place : places) {
        if (!place.fixed.empty()) {
            if (!path.starts_with(place.fixed))
                return std::nullopt;
            path.remove_prefix(place.fixed.size());
            continue;
        }
        // find returns npos at the end of the path, so the value then runs to the end; a '/' that
        // follows at once gives an empty value.
        const std::size_t end = std::min(path.find('/'), path.size());
        // The value is decoded after the cut, so "OP%2F7" becomes the single value "OP/7" and
        // never adds a segment.
        auto value = percentDecode(path.substr(0, end));
        if (!value)
            return std::nullopt;
        values.push_back(std::move(*value));
        path.remove_prefix(end);
    }
    // Text left over, such as a trailing '/', means this route does not match.
    if (!path.empty())
        return std::nullopt;
    return values;
}

bool isCoordinate(const std::string* text) {
    if (!text)
        return false;
    double number = 0;
    const char* end = text->data() + text->size();
    // from_chars must use up the whole text and accepts no leading blank or '+'; "nan" and "inf"
    // parse but isfinite refuses them.
    const auto [stop, error] = std::from_chars(text->data(), end, number);
    return error == std::errc{} && stop == end && std::isfinite(number);
}

Answer lookupAccount(const RequestTarget& target, const ClockingStore& store) {
    const std::string* code = target.queryValue(contract::kCodeQuery);
    if (!code)
        return Answer::refusal(400, texts::kMissingCode);
    // Both coordinates must be present and numeric, but only the code goes on to the store.
    if (!isCoordinate(target.queryValue(contract::kLatitudeQuery)) ||
        !isCoordinate(target.queryValue(contract::kLongitudeQuery)))
        return Answer::refusal(400, texts::kBadPosition);
    return store.lookupAccount(*code);
}

Answer checkOperator(const RequestTarget& target, const ClockingStore& store) {
    const std::string* code = target.queryValue(contract::kOperatorCodeQuery);
    if (!code)
        return Answer::refusal(400, texts::kMissingOperatorCode);
    return store.checkOperator(*code);
}

} // namespace

ContractRouter::ContractRouter(std::string pathPrefix) : pathPrefix_(std::move(pathPrefix)) {}

RouteMatch ContractRouter::match(std::string_view rawPath) const {
    if (!rawPath.starts_with(pathPrefix_))
        return {};
    rawPath.remove_prefix(pathPrefix_.size());
    for (const Route& route : routes())
        if (auto values = matchPlaces(route.places, rawPath))
            return {route.operation, std::move(*values)};
    return {};
}

Answer ContractRouter::answer(const RouteMatch& route, const RequestTarget& target, ClockingStore& store) {
    const std::vector<std::string>& v = route.values;
    switch (route.operation) {
    case Operation::AccountLookup:
        return lookupAccount(target, store);
    case Operation::OperatorCheck:
        return checkOperator(target, store);
    case Operation::FetchCurrentClocking:
        return store.currentClocking(v.at(0));
    case Operation::ClockIn:
        return store.clockIn(v.at(0), v.at(1), v.at(2));
    case Operation::ClockOut:
        return store.clockOut(v.at(0), v.at(1));
    case Operation::None:
        break;
    }
    // Operation::None, and any value outside the enum, ends in this 404.
    return Answer::refusal(404, texts::kNoSuchRequest);
}

} // namespace clocking
