#pragma once
// The diagnostic log: one line per caught failure, on standard error unless a test has put its own
// sink in place. A line names the failure's kind and message only; callers never pass a secret or a
// scanned code into a failure that reaches it. Any thread; lines are written whole, one at a time.

#include <exception>
#include <functional>
#include <string>

namespace diagnostics {

class DiagnosticLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void write(const std::exception_ptr& failure);
    // nullptr restores standard error.
    static void setSink(Sink sink);

    // The line written for a failure, without its line break.
    static std::string describe(const std::exception_ptr& failure);
};

} // namespace diagnostics
