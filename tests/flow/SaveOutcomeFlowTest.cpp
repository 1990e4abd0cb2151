// Both save screens, reached by the user's road, against every kind of answer the local service can
// give, and against bytes that no HTTP server sends from a raw loopback peer: each save ends in
// exactly one of three alerts (saved, not saved, unknown), and only "not saved" keeps the screen for a
// second try.

#include "FlowFixture.h"
#include "LogLines.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/MainQueue.h"
#include "resources/Texts.h"
#include "screens/PartTwoController.h"
#include "screens/SummaryController.h"
#include "screens/SummaryOutController.h"
#include "service/ServiceEndpoint.h"
#include "tests/http/LoopbackPort.h"

#include <chrono>
#include <functional>
#include <optional>

using namespace std::chrono_literals;
using clocking::Fault;
using ferntally::SummaryController;
using ferntally::SummaryOutController;

namespace flow {
namespace {

// One save screen: how the road reaches it, how its save is sent, and what its request looks like.
struct SaveScreen {
    const char* name;
    const char* operatorCode; // OP-1 has no open clocking, OP-2 has one on ACC-1
    const char* className;
    const char* rawSavePath;
    // Taps the save (and answers the clock-out question with Yes); returns before the answer.
    std::function<void(ui::HeadlessDriver&)> tapSave;
    std::function<ui::Button*(ui::HeadlessDriver&)> cancelButton;
    // Whether the store holds the save as carried out.
    std::function<bool(const clocking::ClockingServer&)> recorded;
};

bool hasOpenClocking(const clocking::ClockingServer& server, const std::string& operatorNumber) {
    for (const auto& open : server.openClockings())
        if (open.operatorCode == operatorNumber)
            return true;
    return false;
}

const SaveScreen kClockIn{
    "ClockIn",
    "OP-1",
    "SummaryController",
    "/api/clockings/in/ACC-1/operator/OP-1/code/WORK",
    [](ui::HeadlessDriver& driver) {
        auto& screen = driver.topAs<SummaryController>();
        screen.pvCodes->userSelectRow(1, 0);
        driver.tap(screen.btnSaveIn);
    },
    [](ui::HeadlessDriver& driver) { return driver.topAs<SummaryController>().btnCancelIn; },
    [](const clocking::ClockingServer& server) { return hasOpenClocking(server, "OP-1"); }};

const SaveScreen kClockOut{
    "ClockOut",
    "OP-2",
    "SummaryOutController",
    "/api/clockings/out/ACC-1/operator/OP-2",
    [](ui::HeadlessDriver& driver) {
        driver.tap(driver.topAs<SummaryOutController>().btnSaveOut);
        driver.pressAlertButton("Yes");
    },
    [](ui::HeadlessDriver& driver) { return driver.topAs<SummaryOutController>().btnCancel; },
    [](const clocking::ClockingServer& server) { return !hasOpenClocking(server, "OP-2"); }};

enum class Told { saved, notSaved, unknown };

// One row of the outcome table: what the service does to the save, and what the user is told.
struct AnswerCase {
    const char* name;
    std::function<void(clocking::ClockingServer&, const SaveScreen&)> arrange;
    Told told;
    // The alert's message where the row fixes it: the record's message, or the refusal's body.
    std::optional<std::string> message;
    // Whether the store carried the save out, where the row fixes it.
    std::optional<bool> recorded;
    // Bytes that a raw peer answers as they stand, the save sent to it instead of the service.
    std::optional<std::string> rawAnswer{};
};

std::string addressWithScheme(const clocking::ClockingServer& server, const char* scheme) {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(server.port()) + "/api";
}

const std::vector<AnswerCase>& answerCases() {
    static const std::vector<AnswerCase> table{
        {"RecordFromTheService", [](auto&, auto&) {}, Told::saved, std::nullopt, true},
        {"RecordWithAMessage",
         [](auto& s, auto&) {
             s.failNext(Fault::answer(200, R"({"message": "See you later"})", "application/json"));
         },
         Told::saved, "See you later", std::nullopt},
        {"RecordWithoutAMessage",
         [](auto& s, auto&) { s.failNext(Fault::answer(200, R"({"status": "OPEN"})", "application/json")); },
         Told::saved, "", std::nullopt},
        {"EmptyObject200", [](auto& s, auto&) { s.failNext(Fault::answer(200, "{}", "application/json")); },
         Told::unknown, std::nullopt, false},
        {"ObjectWithoutARecordsMembers200",
         [](auto& s, auto&) {
             s.failNext(
                 Fault::answer(200, R"({"error": "Session expired, please log in"})", "application/json"));
         },
         Told::unknown, std::nullopt, false},
        {"RecordWithOnlyNullMembers200",
         [](auto& s, auto&) {
             s.failNext(Fault::answer(200, R"({"status": null, "message": null})", "application/json"));
         },
         Told::unknown, std::nullopt, false},
        {"ErrorStatus", [](auto& s, auto&) { s.failNext(Fault::answer(500, "Clocking store offline")); },
         Told::notSaved, "Clocking store offline", false},
        // An error status whose answer is not read whole might have been anything: the safe side.
        {"ErrorStatusCutOff",
         [](auto& s, auto&) {
             s.failNext(Fault{.status = 500, .body = "Clocking store offline", .cutOff = true});
         },
         Told::unknown, std::nullopt, false},
        {"ErrorStatusTooLarge",
         [](auto& s, auto&) { s.failNext(Fault{.status = 500, .streamedBytes = 2 * 1024 * 1024}); },
         Told::unknown, std::nullopt, false},
        {"ConnectionRefused", [](auto& s, auto&) { s.stop(); }, Told::notSaved, std::nullopt, false},
        {"NoSecureConnection",
         [](auto& s, auto&) { ferntally::ServiceEndpoint::setBaseAddress(addressWithScheme(s, "https")); },
         Told::notSaved, std::nullopt, false},
        {"InvalidAddress",
         [](auto& s, auto&) { ferntally::ServiceEndpoint::setBaseAddress(addressWithScheme(s, "ftp")); },
         Told::notSaved, std::nullopt, false},
        {"RecordedThenCutOff", [](auto& s, auto&) { s.failNext(Fault::carriedOutThenCutOff()); },
         Told::unknown, std::nullopt, true},
        {"RecordedThenTimedOut",
         [](auto& s, auto&) {
             ferntally::ServiceEndpoint::setBaseAddress(s.baseAddress(), http::Limits{.totalTimeout = 1s});
             s.failNext(Fault::carriedOutThenDelayed(10s));
         },
         Told::unknown, std::nullopt, true},
        {"TooLarge", [](auto& s, auto&) { s.failNext(Fault::huge(2 * 1024 * 1024)); }, Told::unknown,
         std::nullopt, false},
        {"Empty200", [](auto& s, auto&) { s.failNext(Fault::answer(200, "", "application/json")); },
         Told::unknown, std::nullopt, false},
        {"Unreadable200",
         [](auto& s, auto&) { s.failNext(Fault::answer(200, "{\"status\":", "application/json")); },
         Told::unknown, std::nullopt, false},
        {"HtmlPage200",
         [](auto& s, auto&) { s.failNext(Fault::answer(200, "<html>Log in</html>", "text/html")); },
         Told::unknown, std::nullopt, false},
        {"RecordNotSentAsJson",
         [](auto& s, auto&) { s.failNext(Fault::answer(200, R"({"status": "OPEN"})", "text/plain")); },
         Told::unknown, std::nullopt, false},
        {"RedirectedToAnotherHost",
         [](auto& s, const SaveScreen& screen) {
             s.failNext(Fault::redirect("http://localhost:" + std::to_string(s.port()) + screen.rawSavePath));
         },
         Told::unknown, std::nullopt, true},
        {"RedirectedAwayAndBackToTheService",
         [](auto& s, const SaveScreen& screen) {
             const std::string port = std::to_string(s.port());
             s.failPath("/api/away", Fault::redirect("http://127.0.0.1:" + port + screen.rawSavePath));
             s.failNext(Fault::redirect("http://localhost:" + port + "/api/away"));
         },
         Told::saved, std::nullopt, true},
        {"RedirectedToAnotherHostThatRefuses",
         [](auto& s, auto&) {
             s.failNext(Fault::redirect("http://localhost:" + std::to_string(s.port()) + "/api/elsewhere"));
         },
         Told::unknown, std::nullopt, false},
        // Sent, then no proper answer: the save may have been carried out.
        {"AnswerWithoutAStatusLine", [](auto&, auto&) {}, Told::unknown, std::nullopt, std::nullopt,
         "Content-Type: application/json\r\n\r\n{\"status\": \"OPEN\"}"},
        {"BytesThatAreNotHttp", [](auto&, auto&) {}, Told::unknown, std::nullopt, std::nullopt,
         "SSH-2.0-OpenSSH_9.2p1\r\n"},
        {"UnsupportedHttpVersion", [](auto&, auto&) {}, Told::unknown, std::nullopt, std::nullopt,
         "HTTP/1.2 200 OK\r\nContent-Type: application/json\r\nContent-Length: 18\r\n\r\n{\"status\": "
         "\"OPEN\"}"},
    };
    return table;
}

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(const SaveScreen& c, std::ostream* out) {
    *out << c.name;
}

class SaveOutcomeTest : public FlowTest {
public:
    // The road to the save screen: the account, then the operator's badge.
    void openSaveScreen(const SaveScreen& screen) {
        openOperatorScreen("ACC-1");
        confirmOperator(screen.operatorCode);
        ASSERT_EQ(driver.top().className(), screen.className);
        markLog();
    }
    void save(const SaveScreen& screen) {
        screen.tapSave(driver);
        waitUntilIdle();
    }
};

class SaveAnswerTest : public SaveOutcomeTest,
                       public ::testing::WithParamInterface<std::tuple<SaveScreen, AnswerCase>> {
protected:
    std::optional<testsupport::RawPeer> rawPeer;
};

TEST_P(SaveAnswerTest, EachAnswerEndsInExactlyOneOfTheThreeAlerts) {
    const auto& [screen, c] = GetParam();
    openSaveScreen(screen);
    c.arrange(*server, screen);
    if (c.rawAnswer) {
        rawPeer.emplace(*c.rawAnswer);
        ferntally::ServiceEndpoint::setBaseAddress(rawPeer->address("/api"));
    }
    save(screen);

    const auto lines = logSinceMark();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], loadingShown(texts::kSaveProgress));
    EXPECT_EQ(lines[lines.size() - 2], kLoadingHidden);
    ASSERT_NE(driver.alert(), nullptr);
    switch (c.told) {
    case Told::saved:
        EXPECT_EQ(driver.alert()->title(), texts::kSaveSuccessTitle);
        if (c.message) {
            EXPECT_EQ(driver.alert()->message(), *c.message);
        }
        break;
    case Told::notSaved:
        EXPECT_EQ(driver.alert()->title(), texts::kErrorTitle);
        EXPECT_FALSE(driver.alert()->message().empty());
        if (c.message) {
            EXPECT_EQ(driver.alert()->message(), *c.message);
        }
        break;
    case Told::unknown:
        EXPECT_EQ(lines.back(), alertShown(texts::kSaveUnknownTitle, texts::kSaveUnknownMessage));
        break;
    }
    if (c.recorded) {
        EXPECT_EQ(screen.recorded(*server), *c.recorded);
    }
    if (rawPeer) {
        EXPECT_EQ(rawPeer->requestLines(),
                  std::vector<std::string>{"GET " + std::string(screen.rawSavePath) + " HTTP/1.1"})
            << "the save did not reach the raw peer";
    }

    driver.pressAlertButton(texts::kOk);
    EXPECT_EQ(driver.top().className(), c.told == Told::notSaved ? screen.className : "ViewController");
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveAnswerTest,
                         ::testing::Combine(::testing::Values(kClockIn, kClockOut),
                                            ::testing::ValuesIn(answerCases())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

class SaveScreenTest : public SaveOutcomeTest, public ::testing::WithParamInterface<SaveScreen> {};

TEST_P(SaveScreenTest, AfterAnUnknownOutcomeThatWasRecordedTheSameBadgesShowTheRecordedClocking) {
    const SaveScreen& screen = GetParam();
    openSaveScreen(screen);
    server->failNext(Fault::carriedOutThenCutOff());
    save(screen);
    ASSERT_EQ(driver.alert()->title(), texts::kSaveUnknownTitle);
    driver.pressAlertButton(texts::kOk);

    openOperatorScreen("ACC-1");
    confirmOperator(screen.operatorCode);
    // A clock-in that was recorded shows as an open clocking to clock out of, and a recorded
    // clock-out as none, offering a clock-in.
    EXPECT_EQ(driver.top().className(),
              screen.className == kClockIn.className ? kClockOut.className : kClockIn.className);
}

TEST_P(SaveScreenTest, AFailedSaveKeepsTheScreenAndTheSameRequestCanBeSentAgain) {
    const SaveScreen& screen = GetParam();
    openSaveScreen(screen);
    server->failNext(Fault::answer(500, "Clocking store offline"));
    save(screen);
    EXPECT_EQ(logSinceMark().back(), errorAlert("Clocking store offline"));
    driver.pressAlertButton(texts::kOk);
    EXPECT_EQ(driver.top().className(), screen.className);
    EXPECT_FALSE(screen.recorded(*server));

    save(screen);
    const auto received = requests();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[received.size() - 2].target, received.back().target);
    EXPECT_EQ(received.back().rawPath, screen.rawSavePath);
    EXPECT_EQ(driver.alert()->title(), texts::kSaveSuccessTitle);
    EXPECT_TRUE(screen.recorded(*server));
}

TEST_P(SaveScreenTest, CancelSendsNothingAndGoesHome) {
    const SaveScreen& screen = GetParam();
    openSaveScreen(screen);
    const auto before = requestCount();
    driver.tap(screen.cancelButton(driver));
    EXPECT_EQ(driver.top().className(), "ViewController");
    EXPECT_EQ(requestCount(), before);
    EXPECT_FALSE(screen.recorded(*server));
}

INSTANTIATE_TEST_SUITE_P(Screens, SaveScreenTest, ::testing::Values(kClockIn, kClockOut),
                         [](const auto& info) { return std::string(info.param.name); });

// A request the main thread waits for: how the road reaches the moment before it, how it is sent,
// and the indicator's text meanwhile.
struct HeldRequest {
    const char* name;
    std::function<void(SaveOutcomeTest&)> reach;
    std::function<void(ui::HeadlessDriver&)> send;
    std::string_view progress;
};

void PrintTo(const HeldRequest& c, std::ostream* out) {
    *out << c.name;
}

class HeldRequestTest : public SaveOutcomeTest, public ::testing::WithParamInterface<HeldRequest> {
public:
    void reachTheQuestion() {
        openOperatorScreen("ACC-1");
        scanWith(driver.topAs<ferntally::PartTwoController>().btnStartScan,
                 scanner::ScriptedScannerHost::text("OP-1"));
    }
};

// The fetch and the saves wait on the main thread with the window kept alive: while the service holds
// the request, the indicator is up and steps handed to the main thread still run.
TEST_P(HeldRequestTest, WhileTheServiceHoldsTheRequestTheIndicatorIsUpAndTheQueueMoves) {
    GetParam().reach(*this);
    server->failNext(Fault::delayed(500ms));
    const std::size_t before = requestCount();
    bool sawIndicatorWhileHeld = false;
    // Main thread; looks again until the service has the request and is holding it. The progress step
    // was handed over before the request was sent, so a step posted now runs after it.
    std::function<void()> watch = [&] {
        if (requestCount() == before) {
            ui::MainQueue::post(watch);
            return;
        }
        ui::MainQueue::post(
            [&] { sawIndicatorWhileHeld = ui::Dialogs::loading() == std::string(GetParam().progress); });
    };
    ui::MainQueue::post(watch);
    GetParam().send(driver);
    waitUntilIdle();
    EXPECT_TRUE(sawIndicatorWhileHeld);
    EXPECT_EQ(requestCount(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HeldRequestTest,
    ::testing::Values(
        HeldRequest{"Fetch", [](SaveOutcomeTest& t) { static_cast<HeldRequestTest&>(t).reachTheQuestion(); },
                    [](ui::HeadlessDriver& driver) { driver.pressAlertButton("Yes"); },
                    texts::kFetchProgress},
        HeldRequest{"ClockIn", [](SaveOutcomeTest& t) { t.openSaveScreen(kClockIn); }, kClockIn.tapSave,
                    texts::kSaveProgress},
        HeldRequest{"ClockOut", [](SaveOutcomeTest& t) { t.openSaveScreen(kClockOut); }, kClockOut.tapSave,
                    texts::kSaveProgress}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace flow
