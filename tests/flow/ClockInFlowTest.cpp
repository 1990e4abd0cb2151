/*
 * Drives the clock-in screen directly. open pushes a SummaryController holding a session written
 * to JSON, as the routing would, then marks the log so a test reads only what its own taps
 * produce. Tests check the labels and the code picker, and every choice that must make saving
 * refuse with the no-code notice. They also check that the chosen code lives in the static
 * SelectedCode, shared across screens, yet is never sent from a new screen. A successful save must
 * send account, operator and code, and end on a single home screen.
 */
#include "FlowFixture.h"
#include "LogLines.h"

#include "conventions/Conventions.h"
#include "model/RecordReader.h"
#include "resources/Texts.h"
#include "screens/SummaryController.h"
#include "screens/ViewController.h"

using namespace std::chrono_literals;
using ferntally::SummaryController;

namespace flow {
namespace {

// Builds a session for ACC-1 and OP-1 with a CLOSED current record, whose codes are the given
// strings, each with description "d". Duplicates and empty strings are kept, in order.
ferntally::ClockSession sessionFor(std::vector<ferntally::Text> codes) {
    ferntally::ClockSession session;
    session.AccountNumber = "ACC-1";
    session.OperatorNumber = "OP-1";
    session.OperatorName = "Alex Morgan";
    session.CurrentRecord = ferntally::ClockRecord{.Status = "CLOSED"};
    // Codes is set to an empty list, not left absent, so an empty argument still yields a present
    // list. The no-codes test resets it to absent on purpose.
    session.Codes = std::vector<ferntally::CodeItem>{};
    for (auto& code : codes)
        session.Codes->push_back({code, "d"});
    return session;
}

class ClockInTest : public FlowTest {
protected:
    // Opens a clock-in screen with this session, as the routing does.
    SummaryController& open(const ferntally::ClockSession& session) {
        auto& screen = ferntally::pushScreen<SummaryController>(
            driver.top(), ids::kClockInScreen, "SummaryController",
            [&](SummaryController& next) { next.Json = ferntally::writeClockSession(session); });
        // The mark is taken after the push, so the push's own log lines are excluded.
        markLog();
        return screen;
    }
    SummaryController& openDefault() { return open(sessionFor({"WORK", "TRAVEL", "WORK", ""})); }
    // Counts the clock-in requests the service has received since SetUp, not since the mark.
    std::size_t clockIns() const {
        std::size_t n = 0;
        for (const auto& r : server->requests())
            n += r.operation == clocking::Operation::ClockIn;
        return n;
    }
    // Taps save, then waits until the request and every step it posted have run.
    void save(SummaryController& screen) {
        driver.tap(screen.btnSaveIn);
        waitUntilIdle();
    }
};

TEST_F(ClockInTest, ShowsTheAccountTheOperatorAndThePlaceholderFollowedByEveryCode) {
    auto& screen = openDefault();
    EXPECT_EQ(screen.txtAccountNumber->text(), "ACC-1");
    EXPECT_EQ(screen.txtOperator->text(), "OP-1" + s(texts::kOperatorSeparator) + "Alex Morgan");
    // Row 0 is the placeholder, so the codes take rows 1 to 4, with the duplicate WORK and the
    // empty code shown as they are.
    EXPECT_EQ(screen.pvCodes->titles(0),
              (std::vector<std::string>{s(texts::kPlaceholderRow), "WORK", "TRAVEL", "WORK", ""}));
    EXPECT_EQ(screen.pvCodes->selectedRowInComponent(0), 0);
    auto* model = screen.pvCodes->delegate();
    // The picker has one component with rows 50 points high.
    EXPECT_EQ(model->pickerViewRowHeightForComponent(*screen.pvCodes, 0), 50.0);
    EXPECT_EQ(screen.pvCodes->dataSource()->numberOfComponentsInPickerView(*screen.pvCodes), 1);
}

TEST_F(ClockInTest, ASessionWithoutCodesOffersThePlaceholderAlone) {
    ferntally::ClockSession session = sessionFor({});
    session.Codes.reset();
    auto& screen = open(session);
    EXPECT_EQ(screen.pvCodes->titles(0), std::vector<std::string>{s(texts::kPlaceholderRow)});
}

struct NoCodeCase {
    const char* name;
    std::vector<long> rowsChosen;
};

class NoCodeChosenTest : public ClockInTest, public ::testing::WithParamInterface<NoCodeCase> {};

TEST_P(NoCodeChosenTest, SavingGivesTheNoCodeNoticeAloneAndSendsNothing) {
    // WORK is at row 1, a code spelled like the placeholder text at row 2, and an empty code at
    // row 3.
    auto& screen = open(sessionFor({"WORK", s(texts::kPlaceholderRow), ""}));
    for (long row : GetParam().rowsChosen)
        screen.pvCodes->userSelectRow(row, 0);
    save(screen);
    // The notice is the only log line. No loading indicator appears, because nothing is sent.
    EXPECT_EQ(logSinceMark(), std::vector<std::string>{errorAlert(texts::kNoCodeChosenMessage)});
    EXPECT_EQ(clockIns(), 0u);
    driver.pressAlertButton(texts::kOk);
    EXPECT_EQ(driver.top().className(), "SummaryController");
}

// "Untouched" stays on row 0. {1, 0} picks WORK and then returns to the placeholder. {2} picks the
// code equal to the placeholder text. {3} picks the empty code. Each choice must count as no code.
INSTANTIATE_TEST_SUITE_P(Choices, NoCodeChosenTest,
                         ::testing::Values(NoCodeCase{"Untouched", {}},
                                           NoCodeCase{"BackToThePlaceholder", {1, 0}},
                                           NoCodeCase{"CodeSpelledLikeThePlaceholder", {2}},
                                           NoCodeCase{"EmptyCode", {3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockInTest, ACodeChosenOnAnEarlierScreenIsNeverSentFromANewOne) {
    auto& first = openDefault();
    // Row 2 is TRAVEL. The choice is stored in the static SelectedCode, which outlives the screen.
    first.pvCodes->userSelectRow(2, 0);
    EXPECT_EQ(SummaryController::SelectedCode, "TRAVEL");
    driver.tap(first.btnCancelIn);
    auto& second = openDefault();
    // The new screen stays on its placeholder, so the TRAVEL still held in SelectedCode must not
    // be sent.
    save(second);
    EXPECT_EQ(logSinceMark(), std::vector<std::string>{errorAlert(texts::kNoCodeChosenMessage)});
    EXPECT_EQ(clockIns(), 0u);
}

TEST_F(ClockInTest, AChosenCodeIsSavedAndTheSuccessAlertLeadsToANewHomeScreen) {
    auto& screen = openDefault();
    screen.pvCodes->userSelectRow(3, 0); // the second WORK
    save(screen);
    ASSERT_EQ(clockIns(), 1u);
    // The path values are account, operator, then the chosen code. Row 3 gives WORK, the same text
    // as row 1.
    EXPECT_EQ(requests().back().pathValues, (std::vector<std::string>{"ACC-1", "OP-1", "WORK"}));
    const auto lines = logSinceMark();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], loadingShown(texts::kSaveProgress));
    EXPECT_EQ(lines[1], kLoadingHidden);
    EXPECT_EQ(lines[2].rfind("alert shown: " + s(texts::kSaveSuccessTitle) + " | Clocked in", 0), 0u)
        << lines[2];
    // There are two open clockings: the seeded one for OP-2 and the new one for OP-1.
    EXPECT_EQ(server->openClockings().size(), 2u);

    driver.pressAlertButton(texts::kOk);
    EXPECT_EQ(driver.top().className(), "ViewController");
    // OK on the success alert leaves exactly one screen on the stack, a new home screen.
    EXPECT_EQ(driver.navigation().viewControllers().size(), 1u);
}

TEST_F(ClockInTest, CancelLeavesTheChosenCodeAsItIs) {
    auto& screen = openDefault();
    screen.pvCodes->userSelectRow(1, 0);
    driver.tap(screen.btnCancelIn);
    // Cancel does not clear SelectedCode. Row 1 chose WORK, and it stays.
    EXPECT_EQ(SummaryController::SelectedCode, "WORK");
}

} // namespace
} // namespace flow
