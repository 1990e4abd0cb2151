/*
 * Drives the operator screen headlessly through scripted badge scans and alert presses. Each test
 * then checks the event log, the requests the clocking server received and the screen's own state.
 * Every test starts on the operator screen for account ACC-1 with the log already marked, so
 * logSinceMark holds only what the test caused. The server's failNext replaces the next answer
 * with a scripted fault, and when it is called decides which request it hits. Called before the
 * scan, it answers the operator check; called after the scan but before Yes, it answers the
 * clocking fetch.
 */
#include "FlowFixture.h"
#include "LogLines.h"

#include "model/RecordReader.h"
#include "screens/PartTwoController.h"
#include "screens/SummaryController.h"
#include "screens/SummaryOutController.h"
#include "screens/ViewController.h"

using ferntally::PartTwoController;
using scanner::ScriptedScannerHost;

namespace flow {
namespace {

class OperatorFlowTest : public FlowTest {
protected:
    // Opening the screen logs lines of its own, and marking after it keeps them out of every
    // expectation.
    void SetUp() override {
        FlowTest::SetUp();
        openOperatorScreen("ACC-1");
        markLog();
    }
    PartTwoController& screen() { return driver.topAs<PartTwoController>(); }
    void scanOperator(ScriptedScannerHost::Answer answer) {
        scanWith(screen().btnStartScan, std::move(answer));
    }
    // Adds a bool per request, so a matching request counts 1 and any other counts 0. This shows
    // that one operation was not sent while other traffic is ignored.
    std::size_t requestsOf(clocking::Operation operation) const {
        std::size_t n = 0;
        for (const auto& r : server->requests())
            n += r.operation == operation;
        return n;
    }
};

TEST_F(OperatorFlowTest, NothingScannedShowsTheNoticeAndChecksNothing) {
    scanOperator(ScriptedScannerHost::nothing());
    // No loading lines appear and the scanned code stays empty, so an empty scan never reaches the
    // operator check.
    EXPECT_EQ(logSinceMark(),
              (std::vector<std::string>{kScannerShown, kScannerClosedWithNothing, kNothingScanned}));
    EXPECT_EQ(requestsOf(clocking::Operation::OperatorCheck), 0u);
    EXPECT_EQ(screen().ScannedCode, "");
}

TEST_F(OperatorFlowTest, AnAcceptedOperatorIsAskedToConfirmTheirName) {
    scanOperator(ScriptedScannerHost::text("OP-1"));
    EXPECT_EQ(logSinceMark(), (std::vector<std::string>{kScannerShown, kScannerClosedWithResult,
                                                        loadingShown(texts::kLookupProgress), kLoadingHidden,
                                                        question(texts::kConfirmationTitle, "Alex Morgan")}));
    EXPECT_TRUE(screen().LookupSucceeded);
    EXPECT_EQ(ui::AlertView::presented().size(), 1u);
}

TEST_F(OperatorFlowTest, NoToTheConfirmationSendsNothingAndChangesNothing) {
    scanOperator(ScriptedScannerHost::text("OP-1"));
    // The snapshots are taken after the lookup, so the checks cover only what pressing No does.
    const auto before = screen().clockSession;
    const auto requestsBefore = requestCount();
    driver.pressAlertButton("No");
    // Waiting first lets any step posted by No run, so the missing alert and indicator are final.
    waitUntilIdle();
    EXPECT_EQ(requestCount(), requestsBefore);
    EXPECT_EQ(screen().clockSession, before);
    EXPECT_EQ(driver.alert(), nullptr);
    EXPECT_EQ(ui::Dialogs::loading(), std::nullopt);
}

// With no fault, the server answers OP-3, OP-4 and OP-5 with their own near-miss statuses. With a
// fault, OP-1's answer becomes a body whose status is absent or null.
struct RejectedCase {
    const char* name;
    std::optional<clocking::Fault> fault;
    const char* operatorCode;
};

class RejectedOperatorTest : public OperatorFlowTest, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(RejectedOperatorTest, AStatusOtherThanTheAcceptedOneGivesTheRejectedNotice) {
    // Queued before the scan, so the fault answers the operator check itself.
    if (GetParam().fault)
        server->failNext(*GetParam().fault);
    scanOperator(ScriptedScannerHost::text(GetParam().operatorCode));
    ASSERT_NE(driver.alert(), nullptr);
    EXPECT_EQ(logSinceMark().back(), errorAlert(texts::kOperatorRejectedMessage));
    EXPECT_EQ(ui::AlertView::presented().size(), 1u);
    // A rejected operator never reaches the fetch that follows confirmation.
    EXPECT_EQ(requestsOf(clocking::Operation::FetchCurrentClocking), 0u);
}

// The last argument names each instance after its row, so a failure reads as .../Blocked rather
// than an index.
INSTANTIATE_TEST_SUITE_P(
    Statuses, RejectedOperatorTest,
    ::testing::Values(
        RejectedCase{"Blocked", {}, "OP-3"}, RejectedCase{"LowerCase", {}, "OP-4"},
        RejectedCase{"LeadingBlank", {}, "OP-5"},
        RejectedCase{"Absent", clocking::Fault::answer(200, R"({"name": "No Status"})", "application/json"),
                     "OP-1"},
        RejectedCase{"Null",
                     clocking::Fault::answer(200, R"({"name": "N", "status": null})", "application/json"),
                     "OP-1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperatorFlowTest, AFailedCheckAfterASuccessfulOneAsksNoQuestionAndShowsTheBody) {
    scanOperator(ScriptedScannerHost::text("OP-1"));
    driver.pressAlertButton("No");
    // The 502 is queued only after No, so it answers the second operator check, and the log is
    // marked again to isolate that scan.
    server->failNext(clocking::Fault::answer(502, "Bad gateway"));
    markLog();
    scanOperator(ScriptedScannerHost::text("OP-1"));
    // The failed lookup clears the flag but leaves the earlier lookupResult in place, so the flag,
    // not the name, tells whether the latest lookup passed.
    EXPECT_FALSE(screen().LookupSucceeded);
    EXPECT_EQ(screen().lookupResult.Name, "Alex Morgan") << "the earlier answer is kept";
    EXPECT_EQ(logSinceMark(), (std::vector<std::string>{kScannerShown, kScannerClosedWithResult,
                                                        loadingShown(texts::kLookupProgress), kLoadingHidden,
                                                        errorAlert("Bad gateway")}));
}

TEST_F(OperatorFlowTest, AnUnreadableAnswerIsToldAsSuchWithNoQuestionAndNoRejection) {
    // A 200 answer whose JSON is cut off gives the unreadable-answer notice, distinct from both
    // the rejection and the question.
    server->failNext(clocking::Fault::answer(200, "{\"name\": ", "application/json"));
    scanOperator(ScriptedScannerHost::text("OP-1"));
    EXPECT_EQ(logSinceMark().back(), errorAlert(texts::kUnreadableAnswer));
    EXPECT_EQ(ui::AlertView::presented().size(), 1u);
}

TEST_F(OperatorFlowTest, ACodeOfBlanksCountsAsScannedAndIsSent) {
    // Only a scan that returns nothing counts as empty, so three blanks are sent untrimmed as the
    // operatorCode value.
    scanOperator(ScriptedScannerHost::text("   "));
    ASSERT_EQ(requestsOf(clocking::Operation::OperatorCheck), 1u);
    EXPECT_EQ(requests().back().query,
              (std::vector<std::pair<std::string, std::string>>{{"operatorCode", "   "}}));
    EXPECT_NE(logSinceMark().back(), kNothingScanned);
}

TEST_F(OperatorFlowTest, BackToStartSendsNothingAndPushesANewHomeScreen) {
    const auto before = requestCount();
    // Back pushes a fresh home screen rather than popping, and it sends no request.
    driver.tap(screen().btnBackToMain);
    EXPECT_EQ(driver.top().className(), "ViewController");
    EXPECT_EQ(requestCount(), before);
    EXPECT_EQ(logSinceMark(), (std::vector<std::string>{kBarHidden, pushed("ViewController")}));
}

// Routing after the operator has confirmed.

TEST_F(OperatorFlowTest, AnOperatorWithAnOpenClockingGoesToClockOutWithTheWholeSession) {
    // For this input with blanks and lower case, the fetch path ends in OP-2. The session keeps
    // op-2 and carries the account, all three codes and the open TRAVEL record.
    confirmOperator("  op-2 ");
    ASSERT_EQ(driver.top().className(), "SummaryOutController");
    // The clock-out screen receives the session as JSON, so reading that JSON back checks what the
    // screen works from.
    const auto session = ferntally::readClockSession(driver.topAs<ferntally::SummaryOutController>().Json);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->AccountNumber, "ACC-1");
    EXPECT_EQ(session->Codes->size(), 3u);
    EXPECT_EQ(session->OperatorNumber, "op-2") << "surrounding blanks removed, case kept";
    EXPECT_EQ(session->OperatorName, "Sam Rivera");
    ASSERT_TRUE(session->CurrentRecord);
    EXPECT_EQ(session->CurrentRecord->Status, "OPEN");
    EXPECT_EQ(session->CurrentRecord->Code, "TRAVEL");
    EXPECT_TRUE(session->CurrentRecord->clockingId);
    EXPECT_EQ(requests().back().rawPath, "/api/clockings/current/OP-2");
}

TEST_F(OperatorFlowTest, AnOperatorWithoutAnOpenClockingGoesToClockIn) {
    confirmOperator("OP-1");
    EXPECT_EQ(driver.top().className(), "SummaryController");
    EXPECT_EQ(logSinceMark(),
              (std::vector<std::string>{kScannerShown, kScannerClosedWithResult,
                                        loadingShown(texts::kLookupProgress), kLoadingHidden,
                                        question(texts::kConfirmationTitle, "Alex Morgan"),
                                        "alert closed: " + s(texts::kConfirmationTitle) + " | Yes",
                                        loadingShown(texts::kFetchProgress), kBarHidden,
                                        pushed("SummaryController"), kLoadingHidden}))
        << "the screen is pushed within the fetch's step; the indicator's hiding was handed over before it";
}

// Each body is a 200 JSON answer to the fetch, with a status near OPEN but not equal to it, or
// with no status.
struct RoutingCase {
    const char* name;
    const char* body;
};

class NearMissRoutingTest : public OperatorFlowTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(NearMissRoutingTest, OnlyTheExactOpenStatusOpensClockOut) {
    scanOperator(ScriptedScannerHost::text("OP-1"));
    // Queued after the scan, so the fault answers the fetch sent on Yes rather than the operator
    // check.
    server->failNext(clocking::Fault::answer(200, GetParam().body, "application/json"));
    driver.pressAlertButton("Yes");
    waitUntilIdle();
    EXPECT_EQ(driver.top().className(), "SummaryController");
}

INSTANTIATE_TEST_SUITE_P(Statuses, NearMissRoutingTest,
                         ::testing::Values(RoutingCase{"LowerCase", R"({"status": "open"})"},
                                           RoutingCase{"TrailingBlank", R"({"status": "OPEN "})"},
                                           RoutingCase{"Absent", R"({"code": "WORK"})"},
                                           RoutingCase{"Closed", R"({"status": "CLOSED"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers an error status, a truncated body, and a list where a record is expected.
struct FetchFailureCase {
    const char* name;
    clocking::Fault fault;
};

class FetchFailureTest : public OperatorFlowTest, public ::testing::WithParamInterface<FetchFailureCase> {};

TEST_P(FetchFailureTest, AFailedFetchShowsTheIndicatorThenOneNoticeAndOpensNothing) {
    scanOperator(ScriptedScannerHost::text("OP-1"));
    server->failNext(GetParam().fault);
    markLog();
    driver.pressAlertButton("Yes");
    waitUntilIdle();
    EXPECT_EQ(logSinceMark(),
              (std::vector<std::string>{"alert closed: " + s(texts::kConfirmationTitle) + " | Yes",
                                        loadingShown(texts::kFetchProgress), kLoadingHidden,
                                        errorAlert(texts::kFetchFailedMessage)}));
    EXPECT_EQ(driver.top().className(), "PartTwoController");
    // The confirmed operator is still written into the session, without a current record.
    EXPECT_EQ(screen().clockSession.OperatorNumber, "OP-1");
    EXPECT_EQ(screen().clockSession.OperatorName, "Alex Morgan");
    EXPECT_FALSE(screen().clockSession.CurrentRecord);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FetchFailureTest,
    ::testing::Values(FetchFailureCase{"ServerError", clocking::Fault::answer(500, "oops")},
                      FetchFailureCase{"UnreadableBody", clocking::Fault::answer(200, "[1, 2")},
                      FetchFailureCase{"ListInsteadOfRecord", clocking::Fault::answer(200, "[]")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperatorFlowTest, AConfirmedOperatorWithoutANameIsHandedOnWithoutOne) {
    // The status ACTIVE with no name passes the operator check, and the question's message is
    // empty.
    server->failNext(clocking::Fault::answer(200, R"({"status": "ACTIVE"})", "application/json"));
    scanOperator(ScriptedScannerHost::text("OP-1"));
    EXPECT_EQ(logSinceMark().back(), question(texts::kConfirmationTitle, ""));
    driver.pressAlertButton("Yes");
    waitUntilIdle();
    auto& clockIn = driver.topAs<ferntally::SummaryController>();
    // The number is shown with the separator and nothing after it.
    EXPECT_FALSE(clockIn.clockSession.OperatorName);
    EXPECT_EQ(clockIn.txtOperator->text(), "OP-1" + s(texts::kOperatorSeparator));
}

TEST_F(OperatorFlowTest, AFailedFetchThenAnotherOperatorOverwritesTheOperatorFields) {
    scanOperator(ScriptedScannerHost::text("OP-1"));
    server->failNext(clocking::Fault::answer(500, "oops"));
    driver.pressAlertButton("Yes");
    waitUntilIdle();
    // OK dismisses the fetch-failure alert, and the next confirm replaces the fields left by
    // OP-1's failed attempt.
    driver.pressAlertButton(texts::kOk);
    confirmOperator("OP-2");
    auto& clockOut = driver.topAs<ferntally::SummaryOutController>();
    EXPECT_EQ(clockOut.clockSession.OperatorNumber, "OP-2");
    EXPECT_EQ(clockOut.clockSession.OperatorName, "Sam Rivera");
}

} // namespace
} // namespace flow
