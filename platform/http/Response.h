#pragma once
// What one request answered. `outcome` and `status` keep apart what happened ("no answer", "an answer
// outside 2xx", "a 2xx answer"); `failure` says what went wrong with the transfer, and `mayHaveArrived`
// whether the service may have received the request at all. The client puts no text of its own in
// `body`: when no answer arrived it is empty, and the caller says why in its own words.
// A response is a plain value: it may be read as often as wanted, on any thread, while it is held.

#include <string>

namespace http {

enum class Outcome {
    NoAnswer,    // nothing usable arrived: not reached, timed out, cut off, too large, ...
    ErrorStatus, // a complete answer with a status outside 200-299
    Success,     // a complete answer with a status from 200 to 299
};

// What went wrong with the transfer, apart from the status; `none` for every complete answer.
enum class Failure {
    none,
    refused,          // nothing listens at the address, or the connection was turned away
    nameNotResolved,  // the host name is unknown
    connectTimeout,   // no connection within the connect limit
    timedOut,         // connected, but the answer did not end within the total limit
    cutOff,           // the answer ended before its announced end
    noProperAnswer,   // the request was sent, and no readable status line came back: nothing, bytes
                      // of another protocol, or an HTTP version the client does not speak (HTTP/1.2)
    tooLarge,         // the body would pass the body limit
    tooManyRedirects, // more redirects than the limit
    certificate,      // the peer's certificate could not be verified
    tls,              // no secure connection could be set up
    invalidAddress,   // the address or a redirect's target is malformed or not http(s); never sent there
    sendFailed,       // the connection broke while the request was being sent
    other,
};

struct Response {
    bool success{false};
    // The answer's body whatever its status; empty when no answer arrived.
    std::string body;
    Outcome outcome{Outcome::NoAnswer};
    Failure failure{Failure::none};
    // The last HTTP status received, 0 when none arrived.
    long status{0};
    // False only when the request surely never reached a server: no connection was ever ready to
    // send it on (refused, not resolved, connect time-out, TLS failure, an address not spoken) and no
    // status line arrived. Once libcurl began to send it, on any connection, a redirect's included,
    // it may have been received (and carried out), so it is true whatever the failure.
    bool mayHaveArrived{false};
    // A redirect led to another host (or port) than the base address's: whatever answered is not the
    // service itself.
    bool redirectedToOtherHost{false};
    // The answer's Content-Type header as sent, empty when it had none.
    std::string contentType;
};

} // namespace http
