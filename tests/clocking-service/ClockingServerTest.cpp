// The local clocking service over HTTP: routing, refusals, hostile requests, faults and threads.

#include "tools/clocking-service/ClockingServer.h"

#include "platform/http/Client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

namespace clocking {
namespace {

using namespace std::chrono_literals;

// Seeds one account with one code and one active operator, which are the values the routes below
// ask for.
constexpr const char* kSeed = R"({
  "accounts": [{"number": "ACC-1", "codes": [{"code": "WORK", "description": "Work"}]}],
  "operators": [{"code": "OP-7", "name": "Kim", "status": "ACTIVE", "id": "7"}]
})";

// Sends raw bytes and answers whatever comes back before the server closes or a second passes.
std::string exchangeRaw(int port, const std::string& bytes) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // The one-second receive time-out bounds each recv, so a request the server leaves unanswered
    // ends the exchange instead of hanging the test.
    timeval timeout{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        char buffer[4096];
        // Reads until the server closes the connection, when recv returns 0, or until the time-out
        // makes recv fail.
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

class ClockingServerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    http::Response get(const std::string& rawTarget) const {
        // Targets are given after the base address, and the server logs them under /api, as the
        // log test shows.
        return http::Client(server.baseAddress()).execute(http::Request().appendPath(rawTarget));
    }

    // Each test gets a fresh server and store built from the seed, started in SetUp.
    ClockingServer server{ClockingStore::fromSeed(kSeed)};
};

struct RouteCase {
    std::string target;
    long status;
    std::string body;
};

TEST_F(ClockingServerTest, RequestsOutsideTheContractAreRefusedWithAStatusAndASentence) {
    // Only the first case is inside the contract. Each other case differs from a valid request by
    // one thing: a trailing slash, an extra segment, a bad percent escape, a missing value, or a
    // latitude or longitude that is text, missing or nan.
    const std::vector<RouteCase> cases{
        {"/accounts/lookup?code=ACC-1&lat=1&lon=2", 200, R"([{"code":"WORK","description":"Work"}])"},
        {"/nowhere", 404, "The clocking service has no such request."},
        {"/accounts/lookup/", 404, "The clocking service has no such request."},
        {"/clockings/current/OP-7/extra", 404, "The clocking service has no such request."},
        {"/clockings/current/%zz", 400, "The request's address is not valid."},
        {"/operators/check?operatorCode=%G0", 400, "The request's address is not valid."},
        {"/operators/check", 400, "The request has no operator code."},
        {"/accounts/lookup?lat=1&lon=2", 400, "The request has no account code."},
        {"/accounts/lookup?code=ACC-1&lat=north&lon=2", 400,
         "The request's latitude or longitude is not a number."},
        {"/accounts/lookup?code=ACC-1&lat=1", 400, "The request's latitude or longitude is not a number."},
        {"/accounts/lookup?code=ACC-1&lat=nan&lon=2", 400,
         "The request's latitude or longitude is not a number."},
    };
    for (const RouteCase& c : cases) {
        const http::Response response = get(c.target);
        EXPECT_EQ(response.status, c.status) << c.target;
        EXPECT_EQ(response.body, c.body) << c.target;
    }
}

TEST_F(ClockingServerTest, HostileRequestsGetAnAnswerOrAClosedConnectionAndTheServiceGoesOn) {
    // Each request breaks HTTP in its own way: a wrong method, a line that is not a request,
    // control bytes, an oversized target, escape run or header, a bad Content-Length or chunked
    // body, or a request cut off mid-target. The explicit length of 40 lets bytes after the null
    // character into the string.
    const std::vector<std::string> requests{
        "POST /api/accounts/lookup HTTP/1.1\r\nConnection: close\r\nContent-Length: 3\r\n\r\nabc",
        "GARBAGE\r\n\r\n",
        std::string("GET /api/clockings/current/\0\x01\xff HTTP/1.1\r\n\r\n", 40),
        "GET /api/clockings/current/" + std::string(100000, 'a') + " HTTP/1.1\r\n\r\n",
        "GET /api/operators/check?operatorCode=" + std::string(5000, '%') + " HTTP/1.1\r\n\r\n",
        "GET /api/accounts/lookup HTTP/1.1\r\nRange: bytes=" + std::string(20000, '0') + "-\r\n\r\n",
        "GET /api/accounts/lookup HTTP/1.1\r\nX: " + std::string(200000, 'h') + "\r\n\r\n",
        "GET /api/accounts/lookup HTTP/1.1\r\nContent-Length: -5\r\n\r\n",
        "GET /api/accounts/lookup HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzzzz\r\n",
        "GET /api/accounts/lo",
    };
    std::vector<std::future<std::string>> answers;
    for (const std::string& request : requests)
        answers.push_back(std::async(std::launch::async, exchangeRaw, server.port(), request));
    for (auto& answer : answers)
        answer.wait();
    // Afterwards the server still answers: the POST is refused with 405, and a valid check
    // succeeds.
    EXPECT_NE(exchangeRaw(server.port(), requests[0]).find("405"), std::string::npos);
    EXPECT_TRUE(get("/operators/check?operatorCode=OP-7").success);
}

TEST_F(ClockingServerTest, OnlyOneOfManySimultaneousClockInsOfAnOperatorSucceeds) {
    std::atomic<int> successes{0};
    std::vector<std::thread> threads;
    // Sixteen threads clock the same operator in at once, and the store must let exactly one
    // through.
    for (int i = 0; i < 16; ++i)
        threads.emplace_back(
            [&] { successes += get("/clockings/in/ACC-1/operator/OP-7/code/WORK").success ? 1 : 0; });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(server.openClockings().size(), 1u);
}

TEST_F(ClockingServerTest, AFaultForTheNextRequestIsCommittedOnceAndAPathFaultEveryTime) {
    // failNext applies to whichever request comes next, while failPath applies to every request
    // for that path until clearFaults.
    server.failNext(Fault::answer(503, "busy"));
    server.failPath("/api/operators/check", Fault::answer(500, "<html>down</html>", "text/html"));
    EXPECT_EQ(get("/clockings/current/OP-7").status, 503);
    // The first request used up the next-request fault.
    EXPECT_EQ(get("/clockings/current/OP-7").status, 200);
    EXPECT_EQ(get("/operators/check?operatorCode=OP-7").body, "<html>down</html>");
    EXPECT_EQ(get("/operators/check?operatorCode=OP-7").status, 500);
    server.clearFaults();
    EXPECT_EQ(get("/operators/check?operatorCode=OP-7").status, 200);
}

TEST_F(ClockingServerTest, AFaultThatSpoilsTheAnswerLetsTheStoreCarryTheRequestOutFirst) {
    const http::Limits shortWait{.totalTimeout = 500ms};
    // For each fault the store carries out the clock-in, but the client, which waits at most 500
    // ms, gets no answer.
    for (Fault fault : {Fault::carriedOutThenCutOff(), Fault::carriedOutThenDelayed(5s)}) {
        server.failNext(fault);
        const http::Response response =
            http::Client(server.baseAddress(), shortWait)
                .execute(http::Request().appendPath("/clockings/in/ACC-1/operator/OP-7/code/WORK"));
        EXPECT_EQ(response.outcome, http::Outcome::NoAnswer);
        // The clocking must be open even though the answer was lost. The clock-out that follows
        // closes it, so the second fault's clock-in is not refused for an operator already clocked
        // in.
        EXPECT_EQ(server.openClockings().size(), 1u);
        get("/clockings/out/ACC-1/operator/OP-7");
    }
}

TEST_F(ClockingServerTest, TheRequestLogKeepsTheTargetAsReceivedAndItsValuesDecoded) {
    get("/clockings/in/A%2FB/operator/%20OP-7/code/W%3FRK");
    get("/operators/check?operatorCode=a%26b+c");
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].target, "/api/clockings/in/A%2FB/operator/%20OP-7/code/W%3FRK");
    // %2F becomes a slash only after the path is split, so A/B stays one value.
    EXPECT_EQ(received[0].path, "/api/clockings/in/A/B/operator/ OP-7/code/W?RK");
    EXPECT_EQ(received[0].operation, Operation::ClockIn);
    EXPECT_EQ(received[0].pathValues, (std::vector<std::string>{"A/B", " OP-7", "W?RK"}));
    EXPECT_EQ(received[1].operation, Operation::OperatorCheck);
    // In the query, %26 decodes to & and + decodes to a space.
    EXPECT_EQ(received[1].query,
              (std::vector<std::pair<std::string, std::string>>{{"operatorCode", "a&b c"}}));
}

TEST_F(ClockingServerTest, StoppingEndsADelayedAnswerAtOnce) {
    server.failNext(Fault::delayed(60s));
    auto pending = std::async(std::launch::async, [&] { return get("/clockings/current/OP-7"); });
    // Waits until the server has logged the request, so the stop comes while the 60 s delay is
    // under way.
    while (server.requests().empty())
        std::this_thread::sleep_for(1ms);
    server.stop();
    // The delayed answer must end within 10 s, far short of its 60 s delay.
    EXPECT_EQ(pending.wait_for(10s), std::future_status::ready);
}

} // namespace
} // namespace clocking
