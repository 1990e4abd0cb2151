/*
 * Turns a caught exception into one sanitised line and passes it, under one process-wide mutex, to
 * the installed sink or to standard error. describe builds the line by rethrowing the failure and
 * catching it by type.
 */
#include "platform/diagnostics/DiagnosticLog.h"

#include <future>
#include <iostream>
#include <mutex>
#include <system_error>

namespace diagnostics {
namespace {

constexpr std::size_t kMaxMessage = 200;

struct State {
    std::mutex mutex;
    DiagnosticLog::Sink sink;
};

State& state() {
    static State instance;
    return instance;
}

// One line of plain text: control characters become spaces, and a long message is cut.
std::string oneLine(std::string text) {
    // Bytes below 0x20 and DEL become spaces, so a message cannot start a new line; bytes of 0x80
    // and above pass through unchanged.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    if (text.size() > kMaxMessage)
        text = text.substr(0, kMaxMessage) + "…";
    return text;
}

} // namespace

std::string DiagnosticLog::describe(const std::exception_ptr& failure) {
    std::string line = "ferntally: caught failure: ";
    try {
        if (failure)
            std::rethrow_exception(failure);
        return line + "(none)";
    } catch (const std::future_error& e) {
        return line + "future error: " + oneLine(e.what());
    } catch (const std::system_error& e) {
        return line + "system error: " + oneLine(e.what());
    } catch (const std::exception& e) {
        return line + oneLine(e.what());
    } catch (...) {
        return line + "a failure of unknown kind";
    }
}

void DiagnosticLog::write(const std::exception_ptr& failure) {
    const std::string line = describe(failure);
    State& s = state();
    // The lock is held while the sink runs, so lines never interleave; std::mutex is not
    // recursive, so a sink that calls write would deadlock.
    std::lock_guard lock(s.mutex);
    if (s.sink)
        s.sink(line);
    else
        std::cerr << line << '\n' << std::flush;
}

void DiagnosticLog::setSink(Sink sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

} // namespace diagnostics
