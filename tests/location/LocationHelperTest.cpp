/*
 * Runs ferntally::LocationHelper::GetCurrentPosition against a ScriptedLocationService installed
 * as the shared location service, and checks what it answers and which calls it makes in what
 * order. The table of cases shows the order: set the desired accuracy, ask for the held position,
 * then availability, then enablement, then a fix. The query stops with the held position as soon
 * as there is one, and with nothing once the service is unavailable or disabled. A failure at any
 * step answers nothing and writes one diagnostic line, which the fixture collects through the log
 * sink.
 */
#include "service/LocationHelper.h"

#include "platform/diagnostics/DiagnosticLog.h"
#include "testing/ScriptedLocationService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using location::Position;
using location::ScriptedLocationService;
using Call = ScriptedLocationService::Call;

// The held position has no heading and 65 m accuracy, while the fix has heading 54.7 and 12 m, so
// an answer shows which of the two it came from.
const Position kHeld{51.5007, -0.1246, std::nullopt, 65.0};
const Position kFix{52.3727, 4.8850, 54.7, 12.0};

class PositionQueryTest : public testing::Test {
protected:
    void SetUp() override {
        // The mutex lets the sink append from whichever thread runs the query while the test reads
        // the lines.
        diagnostics::DiagnosticLog::setSink([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            logLines_.push_back(line);
        });
    }
    void TearDown() override {
        // Clearing the sink keeps it from writing into a fixture that is being destroyed, and
        // clearing the shared service keeps one test's script from reaching the next.
        diagnostics::DiagnosticLog::setSink(nullptr);
        location::LocationService::setShared(nullptr);
    }

    // The returned reference stays valid while the shared service owns the object, which is until
    // TearDown replaces it.
    ScriptedLocationService& install(ScriptedLocationService::Script script) {
        auto service = std::make_unique<ScriptedLocationService>(std::move(script));
        ScriptedLocationService& installed = *service;
        location::LocationService::setShared(std::move(service));
        return installed;
    }

    static std::optional<Position> answerOf(std::future<std::optional<Position>> future) {
        // A query still pending after 10 s records a failure here rather than passing silently.
        EXPECT_EQ(future.wait_for(10s), std::future_status::ready);
        return future.get();
    }

    std::vector<std::string> logLines() {
        std::lock_guard lock(mutex_);
        return logLines_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> logLines_;
};

struct Case {
    const char* name;
    ScriptedLocationService::Script script;
    std::optional<Position> expected;
    std::vector<Call> expectedCalls;
    std::size_t expectedLogLines;
};

// Starts from the Script defaults, under which, as the NoFixAnswersNothing case shows, the service
// is available and enabled with no held position and no fix.
ScriptedLocationService::Script script(std::function<void(ScriptedLocationService::Script&)> change) {
    ScriptedLocationService::Script s;
    change(s);
    return s;
}

// Prefixes of the query order; a case's calls end where the helper stops asking.
const std::vector<Call> kUpToLast{Call::SetDesiredAccuracy, Call::LastKnownPosition};
const std::vector<Call> kUpToAvailable{Call::SetDesiredAccuracy, Call::LastKnownPosition, Call::IsAvailable};
const std::vector<Call> kUpToEnabled{Call::SetDesiredAccuracy, Call::LastKnownPosition, Call::IsAvailable,
                                     Call::IsEnabled};
const std::vector<Call> kAll{Call::SetDesiredAccuracy, Call::LastKnownPosition, Call::IsAvailable,
                             Call::IsEnabled, Call::RequestFix};

const Case kCases[] = {
    {"HeldPositionAnsweredAtOnceWithoutAvailabilityTest", script([](auto& s) {
         // The held position wins even though the service is unavailable and a fix is scripted, so
         // no later call is made.
         s.lastKnown = kHeld;
         s.available = false;
         s.fix = kFix;
     }),
     kHeld, kUpToLast, 0},
    {"NotAvailableAsksNoEnablement", script([](auto& s) { s.available = false; }), std::nullopt,
     kUpToAvailable, 0},
    {"NotEnabledAsksNoFix", script([](auto& s) { s.enabled = false; }), std::nullopt, kUpToEnabled, 0},
    {"FixWithinTheTimeOutIsTheAnswer", script([](auto& s) {
         s.fix = kFix;
         s.fixDelay = 100ms;
     }),
     kFix, kAll, 0},
    {"NoFixAnswersNothing", script([](auto&) {}), std::nullopt, kAll, 0},
    {"FailureWhileAnsweringTheHeldPosition", script([](auto& s) {
         // This case and the next differ only in raiseInAnswer; both must stop after
         // LastKnownPosition with no position and one log line.
         s.raiseOn = Call::LastKnownPosition;
         s.raiseInAnswer = true;
     }),
     std::nullopt, kUpToLast, 1},
    {"FailureThrownByTheHeldPositionCall", script([](auto& s) { s.raiseOn = Call::LastKnownPosition; }),
     std::nullopt, kUpToLast, 1},
    {"FailureSettingTheAccuracy",
     script([](auto& s) { s.raiseOn = Call::SetDesiredAccuracy; }),
     std::nullopt,
     {Call::SetDesiredAccuracy},
     1},
    {"FailureAskingAvailability", script([](auto& s) { s.raiseOn = Call::IsAvailable; }), std::nullopt,
     kUpToAvailable, 1},
    {"FailureAskingEnablement", script([](auto& s) { s.raiseOn = Call::IsEnabled; }), std::nullopt,
     kUpToEnabled, 1},
    {"FailureWhileFixing", script([](auto& s) {
         // A scripted fix does not rescue a failing fix request: the answer is still nothing.
         s.fix = kFix;
         s.raiseOn = Call::RequestFix;
         s.raiseInAnswer = true;
     }),
     std::nullopt, kAll, 1},
};

class PositionQueryCaseTest : public PositionQueryTest, public testing::WithParamInterface<Case> {};

TEST_P(PositionQueryCaseTest, FollowsTheQueryOrder) {
    const Case& c = GetParam();
    ScriptedLocationService& service = install(c.script);

    EXPECT_EQ(answerOf(ferntally::LocationHelper::GetCurrentPosition()), c.expected);
    EXPECT_EQ(service.calls(), c.expectedCalls);
    EXPECT_EQ(logLines().size(), c.expectedLogLines);
    // Whenever more than SetDesiredAccuracy was called, the accuracy was set exactly once, to 300
    // m.
    if (c.expectedCalls.size() > 1) {
        EXPECT_EQ(service.desiredAccuracies(), std::vector<double>{300.0});
    }
    // Every fix request asks for heading with a 15 s time-out.
    for (const auto& request : service.fixRequests()) {
        EXPECT_EQ(request.timeout, 15s);
        EXPECT_TRUE(request.includeHeading);
    }
}

INSTANTIATE_TEST_SUITE_P(LocationHelper, PositionQueryCaseTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PositionQueryTest, AFailureIsLoggedAsOneLineThatNamesIt) {
    install(script([](auto& s) {
        s.raiseOn = Call::LastKnownPosition;
        s.failureMessage = "position backend went away";
    }));
    EXPECT_EQ(answerOf(ferntally::LocationHelper::GetCurrentPosition()), std::nullopt);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("position backend went away"), std::string::npos);
    // Keeping newlines out means one failure stays one log line.
    EXPECT_EQ(logLines()[0].find('\n'), std::string::npos);
}

TEST_F(PositionQueryTest, TwoQueriesEachSetTheAccuracyAndTheSecondTakesTheHeldFix) {
    ScriptedLocationService& service = install(script([](auto& s) { s.fix = kFix; }));

    EXPECT_EQ(answerOf(ferntally::LocationHelper::GetCurrentPosition()), kFix);
    EXPECT_EQ(answerOf(ferntally::LocationHelper::GetCurrentPosition()), kFix);

    // The accuracy is set again on the second query, whose calls stop at LastKnownPosition because
    // the first query's fix is held by then.
    EXPECT_EQ(service.desiredAccuracies(), (std::vector<double>{300.0, 300.0}));
    std::vector<Call> expected = kAll;
    expected.insert(expected.end(), kUpToLast.begin(), kUpToLast.end());
    EXPECT_EQ(service.calls(), expected);
}

TEST_F(PositionQueryTest, TheCallerIsNotHeldWhileTheFixIsAwaited) {
    install(script([](auto& s) {
        s.fix = kFix;
        s.fixDelay = 300ms;
    }));
    auto position = ferntally::LocationHelper::GetCurrentPosition();
    // With a 300 ms delay, the future must still be pending right after the call returns.
    EXPECT_NE(position.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(answerOf(std::move(position)), kFix);
}

TEST_F(PositionQueryTest, WithoutAnInstalledServiceThereIsNoPosition) {
    location::LocationService::setShared(nullptr);
    EXPECT_EQ(answerOf(ferntally::LocationHelper::GetCurrentPosition()), std::nullopt);
    // A missing service is not a failure, so nothing is logged.
    EXPECT_TRUE(logLines().empty());
}

} // namespace
