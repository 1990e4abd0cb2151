/*
 * Tests the clocking store, which is built from a JSON seed and a clock function. The fixture's
 * clock lambda reads the member now on every call, so a test moves time by assigning to now
 * between requests. Every request returns an Answer, and the tests check its status, body and
 * content type. Successful answers carry a JSON body, and refusals carry a single plain-text
 * sentence. The seed holds exactly one open clocking, for OP-8, so a refusal that stores nothing
 * leaves the open list at size one. A last test feeds broken seeds and expects each of them to
 * throw.
 */
#include "tools/clocking-service/ClockingStore.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

namespace clocking {
namespace {

using namespace std::chrono_literals;

// The open clocking names its operator as lower-case op-8, yet the fetch finds it under OP-8. OP-9
// is BLOCKED and drives the 403 cases. Émile shows that only ASCII letters fold.
constexpr const char* kSeed = R"({
  "accounts": [
    {"number": "ACC-1", "codes": [{"code": "WORK", "description": "Work"}, {"code": "TRAVEL", "description": "Travel"}]},
    {"number": "ACC-2", "codes": [{"code": "MAINT", "description": "Maintenance"}]}
  ],
  "operators": [
    {"code": "OP-7", "name": "Kim", "status": "ACTIVE", "id": "7"},
    {"code": "OP-8", "name": "Ana", "status": "ACTIVE", "id": "8"},
    {"code": "OP-9", "name": "Lee", "status": "BLOCKED", "id": "9"},
    {"code": "Émile", "name": "Émile", "status": "ACTIVE", "id": "10"}
  ],
  "openClockings": [{"account": "ACC-2", "operator": "op-8", "code": "MAINT", "since": "2026-03-02 08:30"}]
})";

// Turns local calendar fields into a time point through mktime, so the wall-clock hours in the
// bodies match on any machine's zone. For example, 2026 and 3 become tm_year 126 and tm_mon 2. A
// tm_isdst of -1 lets mktime decide whether daylight saving applies.
std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

class ClockingStoreTest : public testing::Test {
protected:
    // now is declared before store, so it is set before the store is built. The lambda captures
    // this, not a copy of now, so later assignments are seen by the store.
    std::chrono::system_clock::time_point now = localTime(2026, 3, 2, 11, 0);
    ClockingStore store = ClockingStore::fromSeed(kSeed, [this] { return now; });
};

TEST_F(ClockingStoreTest, OperatorCodesMatchAfterTrimmingBlanksAndIgnoringAsciiCase) {
    EXPECT_EQ(store.checkOperator(" \top-7 \r\n").status, 200);
    EXPECT_EQ(store.checkOperator("OP-7").body, R"({"name":"Kim","status":"ACTIVE","operatorId":"7"})");
    EXPECT_EQ(store.checkOperator("OP-7X").status, 404);
    EXPECT_EQ(store.checkOperator("O P-7").status, 404);
    EXPECT_EQ(store.checkOperator("Émile").status, 200);
    EXPECT_EQ(store.checkOperator("éMILE").status, 404) << "only ASCII letters fold";
}

TEST_F(ClockingStoreTest, TheFetchAnswersTheOpenClockingWithItsDateAndTheHoursSoFar) {
    // From 08:30 to the fixture's 11:00 is 2.5 hours, printed with two decimals as 2.50. The
    // seeded clocking carries CLK-0001.
    EXPECT_EQ(
        store.currentClocking("OP-8").body,
        R"({"status":"OPEN","code":"MAINT","date":"2026-03-02 08:30","hours":"2.50","clockingId":"CLK-0001"})");
    EXPECT_EQ(store.currentClocking("OP-7").body, R"({"status":"CLOSED"})");
}

TEST_F(ClockingStoreTest, ClockInOpensAClockingAndClockOutClosesItWithTheHoursWorked) {
    // A trailing blank and lower case in the operator code are accepted, and the stored clocking
    // keeps the canonical OP-7, as checked below. This new clocking carries CLK-0002.
    const Answer in = store.clockIn("ACC-1", "op-7 ", "TRAVEL");
    EXPECT_EQ(in.status, 200);
    EXPECT_EQ(in.body, R"({"status":"OPEN","code":"TRAVEL","date":"2026-03-02 11:00","hours":"0.00",)"
                       R"("message":"Clocked in at 11:00.","clockingId":"CLK-0002"})");
    ASSERT_EQ(store.openClockings().size(), 2u);
    EXPECT_EQ(store.openClockings().back().operatorCode, "OP-7");

    // 11:00 plus 8 h 15 min is 19:15, and 8 hours 15 minutes is 8.25 hours in the body.
    now += 8h + 15min;
    const Answer out = store.clockOut("ACC-1", "OP-7");
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.body, R"({"status":"CLOSED","code":"TRAVEL","date":"2026-03-02 11:00","hours":"8.25",)"
                        R"("message":"Clocked out at 19:15 after 8.25 hours.","clockingId":"CLK-0002"})");
    EXPECT_EQ(store.currentClocking("OP-7").body, R"({"status":"CLOSED"})");
}

// One refused request. name becomes the test name, request runs against the fixture's store, and
// status and sentence are the expected answer.
struct RefusalCase {
    std::string name;
    std::function<Answer(ClockingStore&)> request;
    int status;
    std::string sentence;
};

// Lets gtest print a case by its name instead of dumping the raw bytes of the struct and its
// std::function.
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class Refusal : public ClockingStoreTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, IsA4xxWithAShortSentenceAndStoresNothing) {
    const Answer answer = GetParam().request(store);
    EXPECT_EQ(answer.status, GetParam().status);
    EXPECT_EQ(answer.body, GetParam().sentence);
    EXPECT_EQ(answer.contentType, "text/plain; charset=utf-8");
    // The seed's single open clocking remains, so the refused request neither opened a new
    // clocking nor closed the old one.
    EXPECT_EQ(store.openClockings().size(), 1u);
}

// acc-1 is refused because account numbers must match exactly, unlike operator codes. An empty
// operator code is simply unknown. Clocking out on ACC-1 while open on ACC-2 gets its own 409
// sentence.
INSTANTIATE_TEST_SUITE_P(
    Requests, Refusal,
    testing::Values(
        RefusalCase{"UnknownAccountLookup", [](auto& s) { return s.lookupAccount("acc-1"); }, 404,
                    "This account is not known."},
        RefusalCase{"UnknownOperatorCheck", [](auto& s) { return s.checkOperator(""); }, 404,
                    "This operator code is not known."},
        RefusalCase{"UnknownOperatorFetch", [](auto& s) { return s.currentClocking("OP-1"); }, 404,
                    "This operator code is not known."},
        RefusalCase{"ClockInUnknownAccount", [](auto& s) { return s.clockIn("ACC-3", "OP-7", "WORK"); }, 404,
                    "This account is not known."},
        RefusalCase{"ClockInUnknownOperator", [](auto& s) { return s.clockIn("ACC-1", "OP-1", "WORK"); }, 404,
                    "This operator code is not known."},
        RefusalCase{"ClockInBlockedOperator", [](auto& s) { return s.clockIn("ACC-1", "OP-9", "WORK"); }, 403,
                    "This operator may not clock in or out."},
        RefusalCase{"ClockInCodeOfAnotherAccount",
                    [](auto& s) { return s.clockIn("ACC-1", "OP-7", "MAINT"); }, 400,
                    "This code is not one of the account's clocking codes."},
        RefusalCase{"ClockInTwice", [](auto& s) { return s.clockIn("ACC-2", "OP-8", "MAINT"); }, 409,
                    "This operator is already clocked in."},
        RefusalCase{"ClockOutWithoutOpenClocking", [](auto& s) { return s.clockOut("ACC-1", "OP-7"); }, 409,
                    "This operator is not clocked in."},
        RefusalCase{"ClockOutOnAnotherAccount", [](auto& s) { return s.clockOut("ACC-1", "OP-8"); }, 409,
                    "This operator is clocked in on another account."},
        RefusalCase{"ClockOutBlockedOperator", [](auto& s) { return s.clockOut("ACC-1", "OP-9"); }, 403,
                    "This operator may not clock in or out."}),
    [](const auto& info) { return info.param.name; });

TEST(ClockingSeed, IsRefusedWithAReasonWhenItCannotBeAStore) {
    // Each seed breaks one rule, in this order: the text is not JSON; the top level is not an
    // object; accounts is not an array; an account has no number; two operator codes are equal
    // after trimming and case folding; an open clocking has no since; and since is not a date.
    const std::vector<std::string> seeds{
        "not json",
        "[]",
        R"({"accounts": {}})",
        R"({"accounts": [{"codes": []}]})",
        R"({"operators": [{"code": "A", "name": "a", "status": "ACTIVE", "id": "1"},
                          {"code": " a ", "name": "b", "status": "ACTIVE", "id": "2"}]})",
        R"({"openClockings": [{"account": "X", "operator": "Y", "code": "Z"}]})",
        R"({"accounts": [{"number": "X", "codes": [{"code": "Z", "description": ""}]}],
            "operators": [{"code": "Y", "name": "y", "status": "ACTIVE", "id": "1"}],
            "openClockings": [{"account": "X", "operator": "Y", "code": "Z", "since": "yesterday"}]})",
    };
    for (const std::string& seed : seeds)
        EXPECT_THROW(ClockingStore::fromSeed(seed), std::runtime_error) << seed;
}

} // namespace
} // namespace clocking
