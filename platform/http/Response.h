#pragma once
// What one request answered. The screens read only `success` and `body`; `outcome` and `status` keep
// apart what happened ("no answer", "an answer outside 2xx", "a 2xx answer") for tests and logs.
// A response is a plain value: it may be read as often as wanted, on any thread, while it is held.

#include <string>

namespace http {

enum class Outcome {
    NoAnswer,    // nothing usable arrived: not reached, timed out, cut off, too large, ...
    ErrorStatus, // a complete answer with a status outside 200-299
    Success,     // a complete answer with a status from 200 to 299
};

struct Response {
    bool success{false};
    // The answer's body whatever its status; when no answer arrived, a sentence saying why.
    std::string body;
    Outcome outcome{Outcome::NoAnswer};
    // The last HTTP status received, 0 when none arrived.
    long status{0};
};

} // namespace http
