/*
 * Checks that DiagnosticLog turns each caught failure into one line: a message's line break
 * becomes a space, a thrown value that is not an exception gets a fixed text, a long message is
 * cut short, and a sink that is set receives the line in place of standard error.
 */
#include "platform/diagnostics/DiagnosticLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(DiagnosticLog, WritesOneLinePerFailureToStandardError) {
    testing::internal::CaptureStderr();
    diagnostics::DiagnosticLog::write(std::make_exception_ptr(std::runtime_error("no fix\nsecond line")));
    // An int, not a std::exception, carries no message, so the line falls back to the unknown-kind
    // text.
    diagnostics::DiagnosticLog::write(std::make_exception_ptr(42));
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "ferntally: caught failure: no fix second line\n"
                       "ferntally: caught failure: a failure of unknown kind\n");
}

TEST(DiagnosticLog, CutsALongMessageToOneShortLine) {
    const std::string line = diagnostics::DiagnosticLog::describe(
        std::make_exception_ptr(std::runtime_error(std::string(5000, 'x'))));
    EXPECT_LT(line.size(), 300u);
}

TEST(DiagnosticLog, AReplacedSinkReceivesTheLineInstead) {
    std::vector<std::string> lines;
    diagnostics::DiagnosticLog::setSink([&](const std::string& line) { lines.push_back(line); });
    testing::internal::CaptureStderr();
    diagnostics::DiagnosticLog::write(std::make_exception_ptr(std::logic_error("broken")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The sink is cleared before the test ends because the lambda holds a reference to the local
    // `lines`.
    diagnostics::DiagnosticLog::setSink(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"ferntally: caught failure: broken"});
}

} // namespace
