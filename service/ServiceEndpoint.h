#pragma once
// The base address of the clocking web service for every request the app sends: the address fixed
// when the app was built (FERNTALLY_SERVICE_BASE) unless a test has pointed the in-process app at its
// own service, and the client's limits (the defaults unless that test set tighter ones). The app
// itself never changes either: it reads no environment, option or file.

#include "platform/http/Limits.h"

#include <string>

namespace ferntally {

class ServiceEndpoint {
public:
    // Any thread.
    static std::string baseAddress();
    // Any thread.
    static http::Limits limits();
    // Main thread, before any request is sent (a test's set-up); an empty text restores the built-in
    // address, and the limits are always set along with it (the defaults unless given).
    static void setBaseAddress(std::string address, http::Limits limits = {});
};

} // namespace ferntally
