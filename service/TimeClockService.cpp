/*
 * Builds each clocking request from the contract's path pieces and query names and sends it
 * through a client made for that request. Every request leaves through send, which runs it and,
 * when no answer came back, puts a user-facing reason in the body.
 */
#include "service/TimeClockService.h"

#include "resources/NoAnswerTexts.h"
#include "resources/ServiceContract.h"
#include "service/ServiceEndpoint.h"

namespace ferntally {
namespace {

// The connection failures (refused, unresolved name, connect timeout, failed send) share one
// unreachable text; none, other and any value not listed fall through to the general failure text.
std::string_view noAnswerText(http::Failure failure) {
    namespace t = texts::noAnswer;
    switch (failure) {
    case http::Failure::refused:
    case http::Failure::nameNotResolved:
    case http::Failure::connectTimeout:
    case http::Failure::sendFailed:
        return t::kUnreachable;
    case http::Failure::timedOut:
        return t::kTimedOut;
    case http::Failure::cutOff:
        return t::kCutOff;
    case http::Failure::noProperAnswer:
        return t::kNoProperAnswer;
    case http::Failure::tooLarge:
        return t::kTooLarge;
    case http::Failure::tooManyRedirects:
        return t::kTooManyRedirects;
    case http::Failure::certificate:
        return t::kNotTrusted;
    case http::Failure::tls:
        return t::kNotSecure;
    case http::Failure::invalidAddress:
        return t::kBadAddress;
    case http::Failure::none:
    case http::Failure::other:
        break;
    }
    return t::kFailed;
}

} // namespace

std::unique_ptr<http::Client> TimeClockService::GetClient() const {
    // A new client for each request reads the endpoint every time, so an address or limits set by
    // a test apply from the next request on.
    return std::make_unique<http::Client>(ServiceEndpoint::baseAddress(), ServiceEndpoint::limits());
}

// When no answer arrived, the body says why in the user's words, so that an alert showing it is
// never blank.
http::Response TimeClockService::send(const http::Request& request) const {
    http::Response response = GetClient()->execute(request);
    // Only a missing answer gets a replacement body; an error answer from the service keeps its
    // own body for the alert.
    if (response.outcome == http::Outcome::NoAnswer)
        response.body = noAnswerText(response.failure);
    return response;
}

http::Response TimeClockService::accountLookup(std::string_view code, double latitude,
                                               double longitude) const {
    http::Request request;
    // The code and both coordinates go as query parameters on the lookup path, a missing position
    // arriving here as 0.0 and 0.0.
    request.appendPath(contract::kAccountLookupPath)
        .addQuery(contract::kCodeQuery, code)
        .addQuery(contract::kLatitudeQuery, latitude)
        .addQuery(contract::kLongitudeQuery, longitude);
    return send(request);
}

http::Response TimeClockService::operatorCheck(std::string_view scannedCode) const {
    http::Request request;
    request.appendPath(contract::kOperatorCheckPath).addQuery(contract::kOperatorCodeQuery, scannedCode);
    return send(request);
}

http::Response TimeClockService::fetchCurrentClocking(std::string_view operatorValue) const {
    http::Request request;
    request.appendPath(contract::kFetchPathPrefix).appendPathValue(operatorValue);
    return send(request);
}

http::Response TimeClockService::clockIn(std::string_view accountNumber, std::string_view operatorNumber,
                                         std::string_view code) const {
    http::Request request;
    // The path alternates fixed contract pieces with the three values, in the order account,
    // operator, code.
    request.appendPath(contract::kClockInPathHead)
        .appendPathValue(accountNumber)
        .appendPath(contract::kAccountOperatorPiece)
        .appendPathValue(operatorNumber)
        .appendPath(contract::kOperatorCodePiece)
        .appendPathValue(code);
    return send(request);
}

http::Response TimeClockService::clockOut(std::string_view accountNumber,
                                          std::string_view operatorNumber) const {
    http::Request request;
    // The same shape as clock-in up to the operator number, with its own head and no code piece.
    request.appendPath(contract::kClockOutPathHead)
        .appendPathValue(accountNumber)
        .appendPath(contract::kAccountOperatorPiece)
        .appendPathValue(operatorNumber);
    return send(request);
}

} // namespace ferntally
