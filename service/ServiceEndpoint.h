#pragma once
// The base address of the clocking web service for every request the app sends: the address fixed
// when the app was built (FERNTALLY_SERVICE_BASE) unless a test has pointed the in-process app at its
// own service. The app itself never changes it: it reads no environment, option or file.

#include <string>

namespace ferntally {

class ServiceEndpoint {
public:
    // Any thread.
    static std::string baseAddress();
    // Main thread, before any request is sent (a test's set-up); an empty text restores the built-in one.
    static void setBaseAddress(std::string address);
};

} // namespace ferntally
