// What the client answers for each kind of reply, against the local clocking service and against a
// real nginx on loopback serving the same paths, and, for bytes that no HTTP server sends, against a
// raw loopback peer.

#include "LoopbackPort.h"
#include "NginxServer.h"

#include "platform/http/Client.h"
#include "tools/clocking-service/ClockingServer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace {

using namespace std::chrono_literals;
using clocking::Fault;
using http::Failure;
using http::Outcome;

// 100 MiB (104,857,600 bytes), a hundred times maxBodyBytes, so the client has to give up with
// tooLarge; nginx serves a file resized to exactly this length.
constexpr std::uint64_t kHugeBody = 100ull * 1024 * 1024;
// ServerNeverAnswers ends on the 2 s totalTimeout rather than the peer's 60 s delay. A
// maxRedirects of 3 stops /api/loop, which redirects to itself, yet allows the two hops of
// /api/away → /api/back → /api/json.
const http::Limits kTestLimits{
    .connectTimeout = 2s, .totalTimeout = 2s, .maxBodyBytes = 1024 * 1024, .maxRedirects = 3};
// nginx returns this same literal for /api/json, so both servers' bodies compare byte for byte.
constexpr const char* kJson = R"({"status":"OPEN"})";
// Far more than a connection of small segments takes in at once, and under libcurl's cap on a
// request's head (1 MiB).
constexpr std::size_t kLongPathBytes = 900'000;
// nginx sends its own error pages, so the cases match only the h1 that both servers' pages
// contain.
constexpr const char* kNotFoundPage = "<html><head><title>404 Not Found</title></head>"
                                      "<body><h1>404 Not Found</h1></body></html>";
constexpr const char* kErrorPage = "<html><head><title>500 Internal Server Error</title></head>"
                                   "<body><h1>500 Internal Server Error</h1></body></html>";

// The nginx server block: the same paths as the local service's faults below.
constexpr const char* kNginxServerBlock = R"(
    root {dir}/www;
    location = /api/json { default_type application/json; return 200 '{"status":"OPEN"}'; }
    location = /api/empty { return 200 ''; }
    location = /api/error { return 500; }
    location = /api/loop { return 302 /api/loop; }
    location = /api/moved { return 302 /api/json; }
    location = /api/elsewhere { return 302 ftp://127.0.0.1/file; }
    location = /api/otherhost { return 302 http://localhost:{local}/api/json; }
    location = /api/away { return 302 http://localhost:$server_port/api/back; }
    location = /api/back { return 302 http://127.0.0.1:$server_port/api/json; }
    location = /api/never { proxy_pass http://127.0.0.1:{silent}; proxy_read_timeout 60s; }
    location = /api/cut { proxy_pass http://127.0.0.1:{local}/api/cut; proxy_buffering off; }
)";

enum class Peer { LocalService, Nginx, RawPeer };

// Gives the parameter names used in test names, such as "Nginx_JsonWith200".
void PrintTo(Peer peer, std::ostream* out) {
    *out << (peer == Peer::Nginx ? "Nginx" : peer == Peer::RawPeer ? "RawPeer" : "LocalService");
}

// The servers of one test process, started once for all its tests.
struct Peers {
    Peers() {
        // Faults are registered before start.
        for (const auto& [path, fault] : localFaults())
            local.failPath(path, fault);
        if (!local.start())
            throw std::runtime_error("the local service did not start");
        const std::string port = std::to_string(local.port());
        local.failPath("/api/otherhost", Fault::redirect("http://localhost:" + port + "/api/json"));
        local.failPath("/api/away", Fault::redirect("http://localhost:" + port + "/api/back"));
        local.failPath("/api/back", Fault::redirect("http://127.0.0.1:" + port + "/api/json"));
        // Without an installed nginx, nginx stays null and the test skips every Nginx case.
        if (const auto program = testsupport::NginxServer::program())
            nginx = startNginx(*program);
    }
    ~Peers() {
        // Stops nginx first, then the local service, then removes the temporary folder if one was
        // made.
        nginx.reset();
        local.stop();
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    static std::vector<std::pair<std::string, Fault>> localFaults() {
        // Over 64 KiB of JSON. The /api/cut case expects this body to end as cutOff after a 200.
        const std::string longJson =
            R"({"status":"OPEN","message":")" + std::string(64 * 1024, 'm') + R"("})";
        return {{"/api/json", Fault::answer(200, kJson, "application/json")},
                {"/api/empty", Fault::answer(200, "")},
                {"/api/missing", Fault::answer(404, kNotFoundPage, "text/html")},
                {"/api/error", Fault::answer(500, kErrorPage, "text/html")},
                {"/api/loop", Fault::redirect("/api/loop")},
                {"/api/moved", Fault::redirect("/api/json")},
                {"/api/elsewhere", Fault::redirect("ftp://127.0.0.1/file")},
                {"/api/never", Fault::delayed(60s)},
                {"/api/cut", Fault::cutOffBody(longJson)},
                {"/api/huge", Fault::huge(kHugeBody)}};
    }

    std::unique_ptr<testsupport::NginxServer> startNginx(const std::filesystem::path& program) {
        // mkdtemp replaces the XXXXXX in place, so pattern holds the created folder's path.
        std::string pattern = (std::filesystem::temp_directory_path() / "nginx-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        folder = pattern;
        // nginx's workers may run as another user than the test when it runs as root.
        ::chmod(folder.c_str(), 0755);
        std::filesystem::create_directories(folder / "www" / "api");
        // An empty file extended to kHugeBody bytes. No location matches /api/huge, so "root
        // {dir}/www" serves it as a static file.
        std::ofstream(folder / "www" / "api" / "huge").close();
        std::filesystem::resize_file(folder / "www" / "api" / "huge", kHugeBody);
        std::string block = kNginxServerBlock;
        // "{silent}" appears once and is 8 characters long. "{local}" appears in two locations, so
        // a loop replaces it; searching again from the start finds no new match because a port
        // number contains no "{local}".
        block.replace(block.find("{silent}"), 8, std::to_string(silent.port()));
        for (std::size_t at = block.find("{local}"); at != std::string::npos; at = block.find("{local}"))
            block.replace(at, 7, std::to_string(local.port()));
        try {
            return std::make_unique<testsupport::NginxServer>(program, block, folder);
        } catch (...) {
            std::filesystem::remove_all(folder);
            throw;
        }
    }

    std::string baseAddress(Peer peer, const char* scheme = "http") const {
        const int port = peer == Peer::LocalService ? local.port() : nginx->port();
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + "/api";
    }

    // Seeded empty; every path the cases use is answered by a registered fault.
    clocking::ClockingServer local{clocking::ClockingStore::fromSeed("{}")};
    // nginx's /api/never proxies here, so nginx waits on an upstream that accepts but never
    // answers.
    testsupport::SilentListener silent;
    std::filesystem::path folder;
    std::unique_ptr<testsupport::NginxServer> nginx;
};

// Where a case sends its request.
enum class Target { Peer, ClosedPort, PeerOverTls, PeerOverFtp };

// The first cases fill these fields by position, so their order matters; the raw cases use
// designated initialisers and take the defaults for the rest.
struct OutcomeCase {
    std::string name;
    std::string path; // below the base address
    Outcome outcome;
    long status;
    Failure failure;
    // Whether the request may have reached the server and been acted on: false only when no
    // connection or secure session was made, or the scheme was never attempted.
    bool mayHaveArrived;
    std::string body;         // the whole body, unless bodyContains is given
    std::string bodyContains; // a part of the body, for pages that differ between servers
    bool redirectedToOtherHost{false};
    Target target{Target::Peer};
    // Bytes that a raw peer answers as they stand, instead of the two servers.
    std::optional<std::string> rawAnswer{};
    testsupport::RawPeer::Reading rawReading{testsupport::RawPeer::Reading::WholeHead};
};

void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<OutcomeCase>& cases() {
    // Built once and shared by every parameter. The three Target cases expect mayHaveArrived
    // false: a closed port, TLS against a plain HTTP port, and an ftp scheme.
    // RedirectToAnotherSchemeIsNotFollowed keeps the 302 status and sets redirectedToOtherHost. In
    // the raw cases an empty rawAnswer makes the peer close without writing. The long-path case
    // sends a 900,000-byte path to a peer that stalls, and it ends on the total timeout.
    static const std::vector<OutcomeCase> table{
        {"JsonWith200", "/json", Outcome::Success, 200, Failure::none, true, kJson, {}},
        {"EmptyBodyWith200", "/empty", Outcome::Success, 200, Failure::none, true, "", {}},
        {"HtmlPageWith404",
         "/missing",
         Outcome::ErrorStatus,
         404,
         Failure::none,
         true,
         {},
         "<h1>404 Not Found</h1>"},
        {"HtmlPageWith500",
         "/error",
         Outcome::ErrorStatus,
         500,
         Failure::none,
         true,
         {},
         "<h1>500 Internal Server Error</h1>"},
        {"OneRedirectIsFollowed", "/moved", Outcome::Success, 200, Failure::none, true, kJson, {}},
        {"RedirectToAnotherHostIsTold",
         "/otherhost",
         Outcome::Success,
         200,
         Failure::none,
         true,
         kJson,
         {},
         true},
        {"RedirectAwayAndBackEndsAtTheSameHost",
         "/away",
         Outcome::Success,
         200,
         Failure::none,
         true,
         kJson,
         {}},
        {"ConnectionRefused",
         "",
         Outcome::NoAnswer,
         0,
         Failure::refused,
         false,
         "",
         {},
         false,
         Target::ClosedPort},
        {"NoSecureConnection",
         "/json",
         Outcome::NoAnswer,
         0,
         Failure::tls,
         false,
         "",
         {},
         false,
         Target::PeerOverTls},
        {"SchemeTheClientDoesNotSpeak",
         "/json",
         Outcome::NoAnswer,
         0,
         Failure::invalidAddress,
         false,
         "",
         {},
         false,
         Target::PeerOverFtp},
        {"ServerNeverAnswers", "/never", Outcome::NoAnswer, 0, Failure::timedOut, true, "", {}},
        {"BodyCutOffAfter200", "/cut", Outcome::NoAnswer, 200, Failure::cutOff, true, "", {}},
        {"HundredMegabyteBody", "/huge", Outcome::NoAnswer, 200, Failure::tooLarge, true, "", {}},
        {"RedirectLoopEnds", "/loop", Outcome::NoAnswer, 302, Failure::tooManyRedirects, true, "", {}},
        {"RedirectToAnotherSchemeIsNotFollowed",
         "/elsewhere",
         Outcome::NoAnswer,
         302,
         Failure::invalidAddress,
         true,
         "",
         {},
         true},
        // Sent, then no proper answer: the request may have been carried out.
        {.name = "ClosedWithoutAnAnswer",
         .path = "/json",
         .outcome = Outcome::NoAnswer,
         .status = 0,
         .failure = Failure::noProperAnswer,
         .mayHaveArrived = true,
         .rawAnswer = ""},
        {.name = "AnswerWithoutAStatusLine",
         .path = "/json",
         .outcome = Outcome::NoAnswer,
         .status = 0,
         .failure = Failure::noProperAnswer,
         .mayHaveArrived = true,
         .rawAnswer = "Content-Type: application/json\r\n\r\n" + std::string(kJson)},
        {.name = "BytesThatAreNotHttp",
         .path = "/json",
         .outcome = Outcome::NoAnswer,
         .status = 0,
         .failure = Failure::noProperAnswer,
         .mayHaveArrived = true,
         .rawAnswer = "SSH-2.0-OpenSSH_9.2p1\r\n"},
        {.name = "UnsupportedHttpVersion",
         .path = "/json",
         .outcome = Outcome::NoAnswer,
         .status = 0,
         .failure = Failure::noProperAnswer,
         .mayHaveArrived = true,
         .rawAnswer = "HTTP/1.2 200 OK\r\nContent-Type: application/json\r\nContent-Length: 17\r\n\r\n" +
                      std::string(kJson)},
        // A request far longer than the connection takes in at once goes out in pieces, the first
        // send taking only part of it, and the peer stops reading part-way. What went out may have
        // been acted on, however little of it the first send took.
        {.name = "ServerStopsReadingALongRequestPartWay",
         .path = "/" + std::string(kLongPathBytes, 'a'),
         .outcome = Outcome::NoAnswer,
         .status = 0,
         .failure = Failure::timedOut,
         .mayHaveArrived = true,
         .rawAnswer = "",
         .rawReading = testsupport::RawPeer::Reading::FirstBytesThenStall},
    };
    return table;
}

// Each case against the servers it is written for: the raw peer's own, or both HTTP servers.
std::vector<std::tuple<Peer, OutcomeCase>> peersAndCases() {
    // Raw cases run once against their RawPeer; every other case runs against both servers. With
    // 15 HTTP cases and 5 raw ones that makes 35 parameters.
    std::vector<std::tuple<Peer, OutcomeCase>> all;
    for (const OutcomeCase& c : cases()) {
        if (c.rawAnswer) {
            all.emplace_back(Peer::RawPeer, c);
        } else {
            all.emplace_back(Peer::LocalService, c);
            all.emplace_back(Peer::Nginx, c);
        }
    }
    return all;
}

class ClientOutcome : public testing::TestWithParam<std::tuple<Peer, OutcomeCase>> {
protected:
    // The servers are started once for the whole suite and shared through this static pointer.
    static void SetUpTestSuite() { peers = new Peers(); }
    static void TearDownTestSuite() {
        delete peers;
        peers = nullptr;
    }

    static std::string baseAddress(Peer peer, Target target) {
        switch (target) {
        case Target::Peer:
            return peers->baseAddress(peer);
        case Target::ClosedPort:
            // Ignores the peer and picks a fresh unused port on each call, so the connection is
            // refused.
            return "http://127.0.0.1:" + std::to_string(testsupport::unusedLoopbackPort()) + "/api";
        case Target::PeerOverTls:
            return peers->baseAddress(peer, "https");
        case Target::PeerOverFtp:
            return peers->baseAddress(peer, "ftp");
        }
        // Reached by no listed Target.
        return {};
    }

    static Peers* peers;
};

Peers* ClientOutcome::peers = nullptr;

TEST_P(ClientOutcome, AnswersTheOutcomeTheFailureKindAndWhetherTheRequestMayHaveArrived) {
    const auto& [peer, c] = GetParam();
    // Skips only the nginx half of a case; the same case against the local service still runs.
    if (peer == Peer::Nginx && !peers->nginx)
        GTEST_SKIP() << "nginx is not installed";
    std::optional<testsupport::RawPeer> raw;
    // One raw peer for each test. Its destructor at the end of the test releases a peer that
    // stalls on its connection.
    if (c.rawAnswer)
        raw.emplace(*c.rawAnswer, c.rawReading);
    // The raw peer's base also ends in "/api", so its request lines read like the servers' paths,
    // e.g. "GET /api/json HTTP/1.1".
    const std::string base = raw ? raw->address("/api") : baseAddress(peer, c.target);
    // Only execute is timed, so the raw peer's start-up does not count against the limit.
    const auto started = std::chrono::steady_clock::now();

    const http::Response response =
        http::Client(base, kTestLimits).execute(http::Request().appendPath(c.path));

    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(response.success, c.outcome == Outcome::Success);
    EXPECT_EQ(response.outcome, c.outcome);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.failure, c.failure);
    EXPECT_EQ(response.mayHaveArrived, c.mayHaveArrived);
    EXPECT_EQ(response.redirectedToOtherHost, c.redirectedToOtherHost);
    if (c.bodyContains.empty())
        EXPECT_EQ(response.body, c.body);
    else
        EXPECT_NE(response.body.find(c.bodyContains), std::string::npos) << response.body;
    // Holds for every case, the 100 MiB one included: the client keeps at most maxBodyBytes.
    EXPECT_LE(response.body.size(), kTestLimits.maxBodyBytes);
    // Allows 3 s beyond the 2 s total timeout, so 5 s in all, even for the 60 s delay and the
    // stalled long request.
    EXPECT_LT(elapsed, kTestLimits.totalTimeout + 3s) << "the client's limit did not hold";
    if (raw) {
        std::string line = "GET /api" + c.path + " HTTP/1.1";
        // The peer records its first 1024 bytes, not a line. The expected value is therefore "GET
        // /api/" followed by 1015 'a's, 9 + 1015 = 1024 bytes.
        if (c.rawReading == testsupport::RawPeer::Reading::FirstBytesThenStall)
            line.resize(testsupport::RawPeer::kFirstBytes);
        EXPECT_EQ(raw->requestLines(), std::vector<std::string>{line})
            << "the raw peer did not read the request";
    }
}

// Names join the peer and the case, e.g. "LocalService_JsonWith200" or
// "RawPeer_BytesThatAreNotHttp".
INSTANTIATE_TEST_SUITE_P(Replies, ClientOutcome, testing::ValuesIn(peersAndCases()), [](const auto& info) {
    return testing::PrintToString(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
});

} // namespace
