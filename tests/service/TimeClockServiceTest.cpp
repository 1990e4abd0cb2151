/*
 * Checks the requests TimeClockService sends against an in-process clocking server that is seeded
 * with one account and two operators. SetUp starts the server and points the shared
 * ServiceEndpoint at it, and TearDown resets the address to empty. A table pairs each request
 * method with each argument slot, and a parameterized test sends hostile values through every
 * slot, expecting the server to decode the same value into the same operation, path position and
 * query field. Other tests cover empty values, the text form of coordinates, a clock-in, fetch and
 * clock-out round trip, a refused save, and the sentence a response carries when no usable answer
 * arrives.
 */
#include "service/TimeClockService.h"

#include "resources/NoAnswerTexts.h"
#include "resources/ServiceContract.h"
#include "service/ServiceEndpoint.h"
#include "tests/http/LoopbackPort.h"
#include "tools/clocking-service/ClockingServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ferntally {
namespace {

using clocking::Operation;
using clocking::ReceivedRequest;
using Query = std::vector<std::pair<std::string, std::string>>;

// ACC-1 with code WORK and operator OP-7 are the fixed valid values the request tests use.
constexpr const char* kSeed = R"({
  "accounts": [{"number": "ACC-1", "codes": [{"code": "WORK", "description": "Work"}]}],
  "operators": [{"code": "OP-7", "name": "Kim", "status": "ACTIVE", "id": "7"},
                {"code": "OP-9", "name": "Lee", "status": "BLOCKED", "id": "9"}]
})";

// The app's requests against the local clocking service, which the in-process app is pointed at.
class TimeClockServiceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        ServiceEndpoint::setBaseAddress(server.baseAddress());
    }
    void TearDown() override { ServiceEndpoint::setBaseAddress({}); }

    // Returns a default request when nothing arrived, so the caller's checks fail field by field
    // instead of reading back() of an empty list.
    ReceivedRequest lastRequest() const {
        const auto received = server.requests();
        return received.empty() ? ReceivedRequest{} : received.back();
    }

    clocking::ClockingServer server{clocking::ClockingStore::fromSeed(kSeed)};
    TimeClockService service;
};

// What one place of a value should look like at the service: the operation, its path values and its
// query values, once decoded.
struct Arrival {
    Operation operation;
    // Listed in the order the request places them in its path.
    std::vector<std::string> pathValues;
    Query query;
};

// send puts the test value in one argument and fixed valid values in the others; expected builds
// what the server should decode for that value.
struct PlaceCase {
    std::string name;
    std::function<http::Response(const TimeClockService&, const std::string&)> send;
    std::function<Arrival(const std::string&)> expected;
};

// Lets gtest print a case by its name instead of the bytes of its std::function members.
void PrintTo(const PlaceCase& place, std::ostream* out) {
    *out << place.name;
}

const std::vector<PlaceCase>& places() {
    // A function-local static is built on first use and then lives on, so ValuesIn copies from a
    // table that already exists.
    static const std::vector<PlaceCase> table{
        {"AccountLookupCode", [](auto& s, auto& v) { return s.accountLookup(v, 1.5, -2); },
         [](auto& v) {
             // The coordinates 1.5 and -2 are expected as "1.5" and "-2", with no trailing ".0",
             // matching the coordinate test below.
             return Arrival{Operation::AccountLookup, {}, {{"code", v}, {"lat", "1.5"}, {"lon", "-2"}}};
         }},
        {"OperatorCheckCode", [](auto& s, auto& v) { return s.operatorCheck(v); },
         [](auto& v) {
             return Arrival{Operation::OperatorCheck, {}, {{"operatorCode", v}}};
         }},
        {"FetchOperator", [](auto& s, auto& v) { return s.fetchCurrentClocking(v); },
         [](auto& v) {
             // The fetch carries the operator only in its path.
             return Arrival{Operation::FetchCurrentClocking, {v}, {}};
         }},
        {"ClockInAccount", [](auto& s, auto& v) { return s.clockIn(v, "OP-7", "WORK"); },
         [](auto& v) {
             return Arrival{Operation::ClockIn, {v, "OP-7", "WORK"}, {}};
         }},
        {"ClockInOperator", [](auto& s, auto& v) { return s.clockIn("ACC-1", v, "WORK"); },
         [](auto& v) {
             return Arrival{Operation::ClockIn, {"ACC-1", v, "WORK"}, {}};
         }},
        {"ClockInCode", [](auto& s, auto& v) { return s.clockIn("ACC-1", "OP-7", v); },
         [](auto& v) {
             return Arrival{Operation::ClockIn, {"ACC-1", "OP-7", v}, {}};
         }},
        {"ClockOutAccount", [](auto& s, auto& v) { return s.clockOut(v, "OP-7"); },
         [](auto& v) {
             return Arrival{Operation::ClockOut, {v, "OP-7"}, {}};
         }},
        {"ClockOutOperator", [](auto& s, auto& v) { return s.clockOut("ACC-1", v); },
         [](auto& v) {
             return Arrival{Operation::ClockOut, {"ACC-1", v}, {}};
         }},
    };
    return table;
}

// Values that would break out of their place if they were not encoded, and every single byte.
std::vector<std::string> hostileValues() {
    std::vector<std::string> values{"/",
                                    "?",
                                    "#",
                                    "%",
                                    "&",
                                    "=",
                                    "+",
                                    " ",
                                    "a b",
                                    "x/../y",
                                    ".",
                                    "..",
                                    "%2F",
                                    "%zz",
                                    "a&b=c",
                                    "k=v#f",
                                    "Zoë Ærø 東京",
                                    "\xF0\x9F\x98\x80",
                                    "a+b%20c"};
    std::string everyByte;
    // Starts at 0x01, so the NUL byte is not sent; adding the 19 listed values, 255 single bytes
    // and the one all-bytes string gives 275 values per slot.
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        values.emplace_back(1, static_cast<char>(byte));
        everyByte.push_back(static_cast<char>(byte));
    }
    values.push_back(everyByte);
    return values;
}

class ValuePlace : public TimeClockServiceTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(ValuePlace, EveryValueReachesTheServiceUnchangedInItsOwnPlace) {
    for (const std::string& value : hostileValues()) {
        // Clearing first makes lastRequest this value's request; if a send never reaches the
        // server, lastRequest is empty and all three checks fail.
        server.clearRequests();
        GetParam().send(service, value);
        const ReceivedRequest received = lastRequest();
        const Arrival expected = GetParam().expected(value);
        // A failure prints the raw target, showing how the value was encoded on the wire.
        SCOPED_TRACE("target " + received.target);
        EXPECT_EQ(received.operation, expected.operation);
        EXPECT_EQ(received.pathValues, expected.pathValues);
        EXPECT_EQ(received.query, expected.query);
    }
}

INSTANTIATE_TEST_SUITE_P(EachPlace, ValuePlace, testing::ValuesIn(places()),
                         [](const auto& info) { return info.param.name; });

// With every value empty, the raw path is just the prefix plus the contract's fixed pieces; for
// example clockIn("", "", "") gives prefix, clock-in head and two pieces, and the server still
// reports three empty path values.
TEST_F(TimeClockServiceTest, EmptyPathValuesLeaveOnlyTheFixedPieces) {
    const std::string prefix = clocking::ClockingServer::defaultPathPrefix();
    service.fetchCurrentClocking("");
    EXPECT_EQ(lastRequest().rawPath, prefix + std::string(contract::kFetchPathPrefix));
    service.clockIn("", "", "");
    EXPECT_EQ(lastRequest().rawPath, prefix + std::string(contract::kClockInPathHead) +
                                         std::string(contract::kAccountOperatorPiece) +
                                         std::string(contract::kOperatorCodePiece));
    EXPECT_EQ(lastRequest().pathValues, (std::vector<std::string>{"", "", ""}));
    service.clockOut("", "");
    EXPECT_EQ(lastRequest().rawPath, prefix + std::string(contract::kClockOutPathHead) +
                                         std::string(contract::kAccountOperatorPiece));
}

TEST_F(TimeClockServiceTest, AnEmptyQueryValueArrivesEmpty) {
    service.operatorCheck("");
    // The empty value still arrives as a present query field.
    EXPECT_EQ(lastRequest().query, (Query{{"operatorCode", ""}}));
}

struct CoordinateCase {
    double latitude;
    double longitude;
    std::string latitudeText;
    std::string longitudeText;
};

TEST_F(TimeClockServiceTest, CoordinatesTravelAsTheShortestDecimalThatReadsBackExactly) {
    // Each value must be the shortest decimal that reads back as the same double: 0.1 + 0.2 is
    // sent as 0.30000000000000004 because "0.3" would read back as a different double, and 1e-7 is
    // written without an exponent as 0.0000001.
    const std::vector<CoordinateCase> cases{
        {0, 0, "0", "0"},
        {51.5074, -0.1278, "51.5074", "-0.1278"},
        {0.1 + 0.2, -180, "0.30000000000000004", "-180"},
        {0.00001, 1e-7, "0.00001", "0.0000001"},
        {-33.86881998611111, 151.20929, "-33.86881998611111", "151.20929"},
    };
    for (const CoordinateCase& c : cases) {
        service.accountLookup("ACC-1", c.latitude, c.longitude);
        const Query query = lastRequest().query;
        ASSERT_EQ(query.size(), 3u);
        // Indexes 1 and 2 assume the query order code, lat, lon, as in the places table.
        EXPECT_EQ(query[1].second, c.latitudeText);
        EXPECT_EQ(query[2].second, c.longitudeText);
        EXPECT_EQ(std::strtod(query[1].second.c_str(), nullptr), c.latitude);
        EXPECT_EQ(std::strtod(query[2].second.c_str(), nullptr), c.longitude);
    }
}

TEST_F(TimeClockServiceTest, AClockInOpensAClockingThatTheFetchReportsAndAClockOutCloses) {
    // A fresh server has no clocking for OP-7, so the fetch reports CLOSED.
    EXPECT_NE(service.fetchCurrentClocking("OP-7").body.find(R"("status":"CLOSED")"), std::string::npos);

    const http::Response in = service.clockIn("ACC-1", "OP-7", "WORK");
    ASSERT_TRUE(in.success) << in.body;
    EXPECT_NE(in.body.find(R"("message":"Clocked in at )"), std::string::npos);
    ASSERT_EQ(server.openClockings().size(), 1u);

    const http::Response fetched = service.fetchCurrentClocking("OP-7");
    ASSERT_TRUE(fetched.success);
    EXPECT_NE(fetched.body.find(R"("status":"OPEN","code":"WORK")"), std::string::npos);

    const http::Response out = service.clockOut("ACC-1", "OP-7");
    ASSERT_TRUE(out.success) << out.body;
    EXPECT_NE(out.body.find(R"("status":"CLOSED","code":"WORK")"), std::string::npos);
    EXPECT_TRUE(server.openClockings().empty());
}

TEST_F(TimeClockServiceTest, ARefusedSaveIsAFailureWhoseBodyIsTheServicesSentence) {
    // Each test gets a fresh server, so OP-7 was never clocked in and the server refuses with 409;
    // the expected body is its sentence as sent.
    const http::Response out = service.clockOut("ACC-1", "OP-7");
    EXPECT_FALSE(out.success);
    EXPECT_EQ(out.outcome, http::Outcome::ErrorStatus);
    EXPECT_EQ(out.status, 409);
    EXPECT_EQ(out.body, "This operator is not clocked in.");
}

struct NoAnswerCase {
    std::string name;
    std::function<void(clocking::ClockingServer&)> fault;
    std::string_view sentence;
    // Bytes that a raw peer answers as they stand, the request sent to it instead of the service.
    std::optional<std::string> rawAnswer{};
};

class NoAnswerSentence : public TimeClockServiceTest, public testing::WithParamInterface<NoAnswerCase> {};

TEST_P(NoAnswerSentence, AFailureWithoutAnAnswerCarriesASentenceSayingWhy) {
    // A raw peer is made only for cases with raw bytes, and the request goes to it instead of the
    // clocking server.
    std::optional<testsupport::RawPeer> raw;
    if (GetParam().rawAnswer)
        raw.emplace(*GetParam().rawAnswer);
    // The one-second total timeout lets the five-second delay case fail quickly; the raw peer's
    // address keeps the same path prefix as the server's.
    ServiceEndpoint::setBaseAddress(raw ? raw->address(clocking::ClockingServer::defaultPathPrefix())
                                        : server.baseAddress(),
                                    http::Limits{.totalTimeout = std::chrono::seconds(1)});
    // The fault runs after the address is set, so the scheme case can replace it.
    GetParam().fault(server);
    const http::Response response = service.operatorCheck("OP-7");
    EXPECT_FALSE(response.success);
    EXPECT_EQ(response.body, GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, NoAnswerSentence,
    testing::Values(
        NoAnswerCase{"Unreachable", [](auto& s) { s.stop(); }, texts::noAnswer::kUnreachable},
        NoAnswerCase{"TimedOut",
                     [](auto& s) { s.failNext(clocking::Fault::delayed(std::chrono::seconds(5))); },
                     texts::noAnswer::kTimedOut},
        NoAnswerCase{"CutOff",
                     [](auto& s) { s.failNext(clocking::Fault::cutOffBody("{\"name\": \"Kim\"}")); },
                     texts::noAnswer::kCutOff},
        NoAnswerCase{"TooLarge", [](auto& s) { s.failNext(clocking::Fault::huge(2 * 1024 * 1024)); },
                     texts::noAnswer::kTooLarge},
        NoAnswerCase{"NoStatusLine", [](auto&) {}, texts::noAnswer::kNoProperAnswer, "{\"name\": \"Kim\"}"},
        NoAnswerCase{"UnsupportedHttpVersion", [](auto&) {}, texts::noAnswer::kNoProperAnswer,
                     "HTTP/1.2 200 OK\r\nContent-Length: 2\r\n\r\n{}"},
        NoAnswerCase{"SchemeNotSpoken",
                     [](auto& s) {
                         // Reuses the running server's port so only the scheme is wrong.
                         ServiceEndpoint::setBaseAddress("ftp://127.0.0.1:" + std::to_string(s.port()) +
                                                         "/api");
                     },
                     texts::noAnswer::kBadAddress}),
    [](const auto& info) { return info.param.name; });

TEST_F(TimeClockServiceTest, EachClientIsMadeForTheCurrentBaseAddress) {
    // GetClient builds its client from the current base address on each call, so a change made
    // after the service exists still applies.
    EXPECT_EQ(service.GetClient()->addressOf(http::Request().appendPath("/x")), server.baseAddress() + "/x");
    ServiceEndpoint::setBaseAddress({});
    // An empty base address falls back to the contract's default address.
    EXPECT_EQ(service.GetClient()->addressOf(http::Request()), std::string(contract::kDefaultBaseAddress));
}

} // namespace
} // namespace ferntally
