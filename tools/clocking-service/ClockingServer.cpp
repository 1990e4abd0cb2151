/*
 * A local HTTP server that answers GET requests under the contract's routes from a ClockingStore,
 * logs each request it receives and can inject faults. A fault is either queued for the next
 * request or pinned to a raw path, and it can change the status, body or headers, delay the
 * answer, cut the answer short or stream filler. All shared data lives in State behind one mutex.
 * handle runs on the server's threads: it parses the target, then logs the request and takes a
 * fault under the lock, waits, builds the answer under the lock, waits again and sends. start
 * binds the port, runs the listener and makes one warm-up request; stop wakes handlers that are
 * waiting and joins the listener.
 */
#include "tools/clocking-service/ClockingServer.h"

#include "resources/ServiceContract.h"
#include "tools/clocking-service/ServiceTexts.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace clocking {
namespace {

// Size of each filler chunk a streamed answer writes.
constexpr std::size_t kStreamChunk = 64 * 1024;

// "scheme://host[:port][/path]" split at the start of the path.
std::string_view authorityAndPath(std::string_view address, std::string_view& path) {
    const std::size_t scheme = address.find("://");
    const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t slash = address.find('/', start);
    path = slash == std::string_view::npos ? std::string_view{} : address.substr(slash);
    return address.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
}

// The answer announces the full length but writes only half the body, so the client receives fewer
// bytes than it was told to expect. The shared_ptr keeps the body alive for the provider, which
// runs after this function has returned.
void sendCutOff(httplib::Response& res, std::string body, const std::string& contentType) {
    auto shared = std::make_shared<std::string>(std::move(body));
    res.set_content_provider(shared->size(), contentType,
                             [shared](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 sink.write(shared->data(), shared->size() / 2);
                                 return false; // ends the answer here and closes the connection
                             });
}

// offset counts the bytes already sent. For example, a total of 100000 is sent as 65536 bytes,
// then 34464, then done. The filler is static, so every call shares one 64 KiB string.
void sendStreamed(httplib::Response& res, std::uint64_t total, const std::string& contentType) {
    res.set_chunked_content_provider(contentType, [total](std::size_t offset, httplib::DataSink& sink) {
        static const std::string filler(kStreamChunk, 'x');
        if (offset >= total) {
            sink.done();
            return true;
        }
        return sink.write(filler.data(),
                          static_cast<std::size_t>(std::min<std::uint64_t>(kStreamChunk, total - offset)));
    });
}

} // namespace

// mutex guards stopping, store, log, both fault tables and port. pathPrefix is declared before
// router, so it copies prefix before router's initializer moves from it; swapping their order
// would leave pathPrefix empty.
struct ClockingServer::State {
    State(ClockingStore s, std::string prefix)
        : store(std::move(s)), pathPrefix(prefix), router(std::move(prefix)) {}

    void handle(const httplib::Request& req, httplib::Response& res);
    std::optional<Fault> takeFault(const std::string& rawPath);
    void wait(std::chrono::milliseconds delay);
    static void send(httplib::Response& res, Answer answer, const std::optional<Fault>& fault);

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping{false};
    ClockingStore store;
    std::string pathPrefix;
    ContractRouter router;
    std::vector<ReceivedRequest> log;
    std::deque<Fault> nextFaults;
    std::map<std::string, Fault, std::less<>> pathFaults;
    httplib::Server server;
    std::thread listener;
    std::atomic<bool> listenEnded{false};
    int port{0};
};

// The caller holds mutex. A queued fault comes first and is used up. A path fault stays in place
// and applies to every request on that raw path until clearFaults.
std::optional<Fault> ClockingServer::State::takeFault(const std::string& rawPath) {
    if (!nextFaults.empty()) {
        Fault fault = std::move(nextFaults.front());
        nextFaults.pop_front();
        return fault;
    }
    if (const auto it = pathFaults.find(rawPath); it != pathFaults.end())
        return it->second;
    return std::nullopt;
}

// Returns early once stop() sets stopping, so a delayed handler does not hold up shutdown.
void ClockingServer::State::wait(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    wake.wait_for(lock, delay, [this] { return stopping; });
}

// Runs on one of the server's threads.
void ClockingServer::State::handle(const httplib::Request& req, httplib::Response& res) {
    const std::optional<RequestTarget> target = RequestTarget::parse(req.target);
    // rawPath starts as the target cut at '?', so a target that fails to parse is still logged
    // with a path. Its operation and path values keep their defaults.
    ReceivedRequest received{req.method, req.target, req.target.substr(0, req.target.find('?'))};
    RouteMatch route;
    if (target) {
        received.path = target->path();
        received.query = target->query();
        route = router.match(target->rawPath());
        received.operation = route.operation;
        received.pathValues = route.values;
    }
    std::optional<Fault> fault;
    {
        std::lock_guard lock(mutex);
        // The request is logged before any delay, so a test sees it while its answer is held back.
        // The fault is taken under the same lock, so log order and fault order agree.
        log.push_back(received);
        fault = takeFault(received.rawPath);
    }
    if (fault && fault->delay.count() > 0)
        wait(fault->delay);
    // A GET whose target does not parse keeps this 400. Any method other than GET gets 405. In
    // both cases a fault's own status can still override the code in send.
    Answer answer = Answer::refusal(400, texts::kBadAddress);
    if (req.method != "GET") {
        answer = Answer::refusal(405, texts::kOnlyGet);
    } else if (target && !(fault && (fault->status || fault->body))) {
        // A fault that answers its own status or body stands for a service that refused the
        // request, so the store is left as it was.
        std::lock_guard lock(mutex);
        answer = ContractRouter::answer(route, *target, store);
    }
    // delayAfter holds the answer after it has been built, so the store has already changed by the
    // time the client is kept waiting.
    if (fault && fault->delayAfter.count() > 0)
        wait(fault->delayAfter);
    send(res, std::move(answer), fault);
}

// A fault's status replaces the answer's status. A fault's body replaces the answer's body
// together with its content type. Fault headers are added as they are. streamedBytes takes
// precedence over cutOff, and a streamed answer ignores the body.
void ClockingServer::State::send(httplib::Response& res, Answer answer, const std::optional<Fault>& fault) {
    if (fault) {
        answer.status = fault->status.value_or(answer.status);
        if (fault->body) {
            answer.body = *fault->body;
            answer.contentType = fault->contentType;
        }
        for (const auto& [name, value] : fault->headers)
            res.set_header(name, value);
    }
    res.status = answer.status;
    if (fault && fault->streamedBytes > 0)
        sendStreamed(res, fault->streamedBytes, answer.contentType);
    else if (fault && fault->cutOff)
        sendCutOff(res, std::move(answer.body), answer.contentType);
    else
        res.set_content(answer.body, answer.contentType);
}

ClockingServer::ClockingServer(ClockingStore store, std::string pathPrefix)
    : state_(std::make_unique<State>(std::move(store), std::move(pathPrefix))) {}

ClockingServer::~ClockingServer() {
    stop();
}

bool ClockingServer::start(int port) {
    State& s = *state_;
    // The pre-routing handler claims every request, so no routes are registered. An exception from
    // handle becomes a 500 with the plain-text failure sentence.
    s.server.set_pre_routing_handler([&s](const httplib::Request& req, httplib::Response& res) {
        try {
            s.handle(req, res);
        } catch (...) {
            res.status = 500;
            res.set_content(std::string(texts::kInternalFailure), "text/plain; charset=utf-8");
        }
        return httplib::Server::HandlerResponse::Handled;
    });
    // An idle kept-alive connection holds a server thread; a short wait keeps stop() quick. A busy one
    // may carry many requests, as a deployed service's would.
    s.server.set_keep_alive_timeout(1);
    s.server.set_keep_alive_max_count(1000);
    // An answer goes out as headers and body in separate writes; without this the body of an answer
    // on a kept-alive connection waits for the client's delayed acknowledgement.
    s.server.set_tcp_nodelay(true);
    // Port 0 lets the library pick a free port and report it. A fixed port that cannot be bound
    // gives -1, which is caught by the check below.
    const int bound = port == 0 ? s.server.bind_to_any_port("127.0.0.1")
                                : (s.server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        return false;
    {
        std::lock_guard lock(s.mutex);
        s.port = bound;
    }
    // listenEnded lets the wait below end when listening fails, because is_running would then
    // never become true.
    s.listener = std::thread([&s] {
        s.server.listen_after_bind();
        s.listenEnded = true;
    });
    // stop() only takes effect once the server runs, so start() returns only then.
    while (!s.server.is_running() && !s.listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Also false when the listener ended before the server ran.
    if (!s.server.is_running())
        return false;
    // The HTTP library sets up tables of its own while it parses its first request. One request
    // answered here, before a caller sends several at once, keeps that one-time work off
    // concurrent threads; it is left out of the request log.
    httplib::Client("127.0.0.1", bound).Get("/");
    clearRequests();
    return true;
}

// stopping is set under the lock before notify_all, so a handler about to wait sees it and does
// not sleep out its delay. The joinable check lets a second call, such as the one from the
// destructor, skip the join.
void ClockingServer::stop() {
    State& s = *state_;
    {
        std::lock_guard lock(s.mutex);
        s.stopping = true;
    }
    s.wake.notify_all();
    s.server.stop();
    if (s.listener.joinable())
        s.listener.join();
}

int ClockingServer::port() const {
    std::lock_guard lock(state_->mutex);
    return state_->port;
}

std::string ClockingServer::baseAddress() const {
    // Uses the bound port, so the address is valid only after start succeeds; before that the port
    // reads 0.
    return "http://127.0.0.1:" + std::to_string(port()) + state_->pathPrefix;
}

std::vector<ReceivedRequest> ClockingServer::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->log;
}

void ClockingServer::clearRequests() {
    std::lock_guard lock(state_->mutex);
    state_->log.clear();
}

std::vector<OpenClocking> ClockingServer::openClockings() const {
    std::lock_guard lock(state_->mutex);
    return state_->store.openClockings();
}

void ClockingServer::failNext(Fault fault) {
    std::lock_guard lock(state_->mutex);
    state_->nextFaults.push_back(std::move(fault));
}

void ClockingServer::failPath(std::string rawPath, Fault fault) {
    std::lock_guard lock(state_->mutex);
    state_->pathFaults.insert_or_assign(std::move(rawPath), std::move(fault));
}

void ClockingServer::clearFaults() {
    std::lock_guard lock(state_->mutex);
    state_->nextFaults.clear();
    state_->pathFaults.clear();
}

std::string ClockingServer::defaultPathPrefix() {
    std::string_view path;
    authorityAndPath(contract::kDefaultBaseAddress, path);
    while (path.ends_with('/'))
        path.remove_suffix(1);
    return std::string(path);
}

// A trailing ']' means the last colon belongs to a bracketed IPv6 host, as in "[::1]", so no port
// was given and the scheme's default of 443 or 80 is used. If from_chars cannot parse the digits,
// port stays 0.
int ClockingServer::defaultPort() {
    std::string_view path;
    const std::string_view authority = authorityAndPath(contract::kDefaultBaseAddress, path);
    const std::size_t colon = authority.rfind(':');
    if (colon == std::string_view::npos || authority.ends_with(']'))
        return contract::kDefaultBaseAddress.starts_with("https:") ? 443 : 80;
    int port = 0;
    std::from_chars(authority.data() + colon + 1, authority.data() + authority.size(), port);
    return port;
}

} // namespace clocking
