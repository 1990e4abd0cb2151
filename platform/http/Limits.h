#pragma once
// The limits that every request of the client keeps, so that a silent or hostile peer can neither
// hold the caller for long nor fill its memory. The defaults are the app's; tests pass tighter ones.

#include <chrono>
#include <cstddef>

namespace http {

struct Limits {
    // Until the connection (TLS included) is set up.
    std::chrono::milliseconds connectTimeout{10'000};
    // The whole request, from the start to the last byte of the answer.
    std::chrono::milliseconds totalTimeout{30'000};
    // A larger answer is refused as a whole, so memory stays bounded by it.
    std::size_t maxBodyBytes{1024 * 1024};
    // Redirects are followed this many times at most, and only to http and https.
    long maxRedirects{3};
};

} // namespace http
