/*
 * Drives the clock-out screen the same way: open pushes a SummaryOutController with the session as
 * JSON and then marks the log. openClocking builds an OPEN record for OP-2 on ACC-1, the pair that
 * has the seeded open clocking. Tests check the labels, including empty labels for absent values,
 * and the confirmation question that names the operator. They also check that No sends nothing and
 * leaves the button able to ask again, and that Yes sends one clock-out and ends on home. A last
 * test runs the full road twice in one process, from scanning through clocking in and out, against
 * the seeded service.
 */
#include "FlowFixture.h"
#include "LogLines.h"

#include "conventions/Conventions.h"
#include "model/RecordReader.h"
#include "resources/Texts.h"
#include "screens/SummaryController.h"
#include "screens/SummaryOutController.h"

using ferntally::SummaryOutController;

namespace flow {
namespace {

class ClockOutTest : public FlowTest {
protected:
    SummaryOutController& open(const ferntally::ClockSession& session) {
        auto& screen = ferntally::pushScreen<SummaryOutController>(
            driver.top(), ids::kClockOutScreen, "SummaryOutController",
            [&](SummaryOutController& next) { next.Json = ferntally::writeClockSession(session); });
        markLog();
        return screen;
    }
    // The session's account and operator match the seeded open clocking. Those two are the only
    // values the clock-out sends, so a Yes closes that clocking.
    static ferntally::ClockSession openClocking() {
        ferntally::ClockSession session;
        session.AccountNumber = "ACC-1";
        session.OperatorNumber = "OP-2";
        session.OperatorName = "Sam Rivera";
        session.CurrentRecord = ferntally::ClockRecord{.Status = "OPEN",
                                                       .Code = "TRAVEL",
                                                       .Date = "2026-12-17 07:00",
                                                       .Hours = "1.50",
                                                       .clockingId = "C-1"};
        session.Codes = std::vector<ferntally::CodeItem>{{"TRAVEL", "Travel time"}};
        return session;
    }
    // Counts the clock-out requests received since SetUp.
    std::size_t clockOuts() const {
        std::size_t n = 0;
        for (const auto& r : server->requests())
            n += r.operation == clocking::Operation::ClockOut;
        return n;
    }
    // Taps save, requires the confirmation alert, answers it with `answer`, then waits until idle.
    // A failed ASSERT here returns only from this helper, and the calling test goes on.
    void askAndAnswer(SummaryOutController& screen, const char* answer) {
        driver.tap(screen.btnSaveOut);
        ASSERT_NE(driver.alert(), nullptr);
        driver.pressAlertButton(answer);
        waitUntilIdle();
    }
};

TEST_F(ClockOutTest, ShowsTheAccountTheOperatorAndTheOpenClocking) {
    auto& screen = open(openClocking());
    EXPECT_EQ(screen.txtAccountNumber->text(), "ACC-1");
    EXPECT_EQ(screen.txtOperator->text(), "OP-2" + s(texts::kOperatorSeparator) + "Sam Rivera");
    EXPECT_EQ(screen.txtCode->text(), "TRAVEL");
    EXPECT_EQ(screen.txtDate->text(), "2026-12-17 07:00");
    EXPECT_EQ(screen.txtHours->text(), "1.50");
}

TEST_F(ClockOutTest, AbsentValuesLeaveTheirLabelsEmpty) {
    ferntally::ClockSession session = openClocking();
    session.OperatorName.reset();
    // The record holds only a status, so code, date and hours are absent and their labels must be
    // empty.
    session.CurrentRecord = ferntally::ClockRecord{.Status = "OPEN"};
    auto& screen = open(session);
    // Without a name, the separator still follows the operator number.
    EXPECT_EQ(screen.txtOperator->text(), "OP-2" + s(texts::kOperatorSeparator));
    EXPECT_EQ(screen.txtCode->text(), "");
    EXPECT_EQ(screen.txtDate->text(), "");
    EXPECT_EQ(screen.txtHours->text(), "");
}

struct QuestionCase {
    const char* name;
    std::optional<std::string> operatorName;
    std::string message;
};

class ClockOutQuestionTest : public ClockOutTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(ClockOutQuestionTest, TheQuestionNamesTheOperator) {
    ferntally::ClockSession session = openClocking();
    session.OperatorName = GetParam().operatorName;
    auto& screen = open(session);
    // Save only asks at this point, so the question is the sole log line since the mark.
    driver.tap(screen.btnSaveOut);
    EXPECT_EQ(logSinceMark(), std::vector<std::string>{question(texts::kClockOutTitle, GetParam().message)});
}

// The message is built from the lead-in, the operator number, the separator, the name when
// present, and the closing. Without a name, the separator runs straight into the closing.
INSTANTIATE_TEST_SUITE_P(
    Names, ClockOutQuestionTest,
    ::testing::Values(QuestionCase{"WithName", "Sam Rivera",
                                   s(texts::kClockOutLeadIn) + "OP-2" + s(texts::kOperatorSeparator) +
                                       "Sam Rivera" + s(texts::kClockOutClosing)},
                      QuestionCase{"WithoutName", std::nullopt,
                                   s(texts::kClockOutLeadIn) + "OP-2" + s(texts::kOperatorSeparator) +
                                       s(texts::kClockOutClosing)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockOutTest, NoSendsNothingAndTheButtonAsksAgain) {
    auto& screen = open(openClocking());
    askAndAnswer(screen, "No");
    EXPECT_EQ(clockOuts(), 0u);
    // No closes the alert and leaves the screen as it was, so the next tap asks again.
    EXPECT_EQ(driver.alert(), nullptr);
    driver.tap(screen.btnSaveOut);
    EXPECT_NE(driver.alert(), nullptr);
}

TEST_F(ClockOutTest, YesSendsOneClockOutWithTheShownAccountAndOperator) {
    auto& screen = open(openClocking());
    askAndAnswer(screen, "Yes");
    ASSERT_EQ(clockOuts(), 1u);
    // The clock-out path carries only account and operator. The record's code and clocking id are
    // not sent.
    EXPECT_EQ(requests().back().pathValues, (std::vector<std::string>{"ACC-1", "OP-2"}));
    const auto lines = logSinceMark();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], loadingShown(texts::kSaveProgress));
    EXPECT_EQ(lines[3], kLoadingHidden);
    EXPECT_EQ(lines[4].rfind("alert shown: " + s(texts::kSaveSuccessTitle), 0), 0u) << lines[4];
    // The seeded open clocking for OP-2 has been closed, so the service holds none.
    EXPECT_TRUE(server->openClockings().empty());
    driver.pressAlertButton(texts::kOk);
    EXPECT_EQ(driver.top().className(), "ViewController");
}

// Each round clocks OP-1 in and back out, so both rounds start from the seeded state with one open
// clocking, OP-2's.
TEST_F(FlowTest, ClockingInAndThenOutRunsTheWholeRoadTwiceInOneProcess) {
    for (int round = 0; round < 2; ++round) {
        openOperatorScreen("ACC-1");
        confirmOperator("OP-1");
        auto& clockIn = driver.topAs<ferntally::SummaryController>();
        // For ACC-1, row 1 is the first WORK.
        clockIn.pvCodes->userSelectRow(1, 0);
        driver.tap(clockIn.btnSaveIn);
        waitUntilIdle();
        ASSERT_EQ(driver.alert()->title(), texts::kSaveSuccessTitle);
        driver.pressAlertButton(texts::kOk);
        ASSERT_EQ(server->openClockings().size(), 2u) << "OP-1 is clocked in beside OP-2";

        // OP-1 now has an open clocking, so confirming it leads to the clock-out screen, which
        // shows the WORK it was clocked in with.
        openOperatorScreen("ACC-1");
        confirmOperator("OP-1");
        auto& clockOut = driver.topAs<SummaryOutController>();
        EXPECT_EQ(clockOut.txtCode->text(), "WORK");
        driver.tap(clockOut.btnSaveOut);
        driver.pressAlertButton("Yes");
        waitUntilIdle();
        ASSERT_EQ(driver.alert()->title(), texts::kSaveSuccessTitle);
        driver.pressAlertButton(texts::kOk);
        ASSERT_EQ(server->openClockings().size(), 1u);
    }
    // After both rounds, one screen is on the stack and no screen is still waiting to be freed.
    EXPECT_EQ(driver.navigation().viewControllers().size(), 1u);
    EXPECT_EQ(driver.navigation().releasedCount(), 0u);
}

} // namespace
} // namespace flow
