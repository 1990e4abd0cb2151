#pragma once
// A fault that a test makes the clocking service commit: a delay before or after carrying the request
// out, another status, another body, extra headers, a body cut off half-way, or a huge body streamed
// without a length. The answer starts as the store's own; each field that is set changes it. A fault
// that sets a status or a body stands for a refusal: the store does not carry the request out. One
// that sets neither lets the store carry it out and then spoils the answer (a save recorded whose
// answer is lost).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace clocking {

struct Fault {
    // Waited before carrying the request out; stopping the service ends the wait at once.
    std::chrono::milliseconds delay{0};
    // Waited after carrying it out, before answering; stopping the service ends the wait at once.
    std::chrono::milliseconds delayAfter{0};
    std::optional<int> status{};
    // The raw bytes to answer, with their content type.
    std::optional<std::string> body{};
    std::string contentType{"text/plain; charset=utf-8"};
    std::vector<std::pair<std::string, std::string>> headers{};
    // Announces the body's whole length, sends its first half and closes the connection.
    bool cutOff{false};
    // When not 0, this many filler bytes are streamed in chunks instead of the body.
    std::uint64_t streamedBytes{0};

    static Fault delayed(std::chrono::milliseconds delay) { return {.delay = delay}; }
    static Fault answer(int status, std::string body, std::string contentType = "text/plain; charset=utf-8") {
        return {.status = status, .body = std::move(body), .contentType = std::move(contentType)};
    }
    static Fault cutOffBody(std::string body) {
        return {.status = 200, .body = std::move(body), .cutOff = true};
    }
    // The store carries the request out; its answer is cut off half-way.
    static Fault carriedOutThenCutOff() { return {.cutOff = true}; }
    // The store carries the request out, then the answer waits this long.
    static Fault carriedOutThenDelayed(std::chrono::milliseconds delay) { return {.delayAfter = delay}; }
    static Fault huge(std::uint64_t bytes) { return {.status = 200, .streamedBytes = bytes}; }
    static Fault redirect(std::string location) {
        return {.status = 302, .body = std::string(), .headers = {{"Location", std::move(location)}}};
    }
};

} // namespace clocking
