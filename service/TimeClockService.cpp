#include "service/TimeClockService.h"

#include "resources/ServiceContract.h"
#include "service/ServiceEndpoint.h"

namespace ferntally {

std::unique_ptr<http::Client> TimeClockService::GetClient() const {
    return std::make_unique<http::Client>(ServiceEndpoint::baseAddress());
}

http::Response TimeClockService::send(const http::Request& request) const {
    return GetClient()->execute(request);
}

http::Response TimeClockService::accountLookup(std::string_view code, double latitude,
                                               double longitude) const {
    http::Request request;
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
    request.appendPath(contract::kClockOutPathHead)
        .appendPathValue(accountNumber)
        .appendPath(contract::kAccountOperatorPiece)
        .appendPathValue(operatorNumber);
    return send(request);
}

} // namespace ferntally
