#pragma once
// A synchronous HTTP GET client for one base address, on libcurl with a new handle per request.
// Every failure is a response, never an exception: `success` is set only for a complete answer with a
// status from 200 to 299; when no answer arrived, the response's failure kind says why. One transfer
// runs on the calling thread and blocks it: a caller on a thread that must stay responsive waits
// elsewhere. It keeps its Limits, speaks http and https only and checks certificates, and reads no
// environment variable (no proxy from the environment either).

#include "platform/http/Limits.h"
#include "platform/http/Request.h"
#include "platform/http/Response.h"

#include <string>

namespace http {

class Client {
public:
    // The base address without the path, e.g. "http://127.0.0.1:8787/api"; one trailing slash is
    // dropped so that a path ("/accounts/lookup") joins it with exactly one slash.
    explicit Client(std::string baseAddress, Limits limits = {});

    // Any thread; runs the transfer on the calling thread and returns once the answer has arrived or
    // the client has given up.
    Response execute(const Request& request) const;

    // The full address that execute() requests.
    std::string addressOf(const Request& request) const;

private:
    std::string baseAddress_;
    Limits limits_;
};

} // namespace http
