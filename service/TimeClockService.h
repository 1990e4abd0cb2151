#pragma once
// The app's five requests to the clocking web service, each a GET sent synchronously on the calling
// thread through a client made for that one request. A failure is never an exception: it is a response
// whose success flag is not set, with a body to show (a sentence of NoAnswerTexts.h when no answer
// arrived). Holds nothing; callers make a new one for every request. Paths and query names come from
// ServiceContract.h.

#include "platform/http/Client.h"
#include "platform/http/Response.h"

#include <memory>
#include <string_view>

namespace ferntally {

class TimeClockService {
public:
    TimeClockService() = default;

    // A new client for the service's base address (ServiceEndpoint); one per request.
    std::unique_ptr<http::Client> GetClient() const;

    // The scan's background thread: the scanned account code and the position (0 and 0 without one).
    http::Response accountLookup(std::string_view code, double latitude, double longitude) const;
    // The scan's background thread: the scanned operator code, unchanged.
    http::Response operatorCheck(std::string_view scannedCode) const;
    // Main thread: the operator value as the fetch's caller normalised it.
    http::Response fetchCurrentClocking(std::string_view operatorValue) const;
    // Main thread.
    http::Response clockIn(std::string_view accountNumber, std::string_view operatorNumber,
                           std::string_view code) const;
    // Main thread.
    http::Response clockOut(std::string_view accountNumber, std::string_view operatorNumber) const;

private:
    http::Response send(const http::Request& request) const;
};

} // namespace ferntally
