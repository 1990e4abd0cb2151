#include "platform/http/Client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

namespace http {
namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Collects the body of the answer being received, up to the cap.
struct BodySink {
    std::string body;
    std::size_t cap{0};
    bool overflowed{false};
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<BodySink*>(user);
    const std::size_t length = size * count;
    if (length > sink.cap - sink.body.size()) {
        sink.overflowed = true;
        return 0; // anything but `length` ends the transfer with CURLE_WRITE_ERROR
    }
    sink.body.append(data, length);
    return length;
}

// A status line starts a new answer (after a redirect): only the last answer's body is kept.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    const std::size_t length = size * count;
    if (std::string_view(data, length).starts_with("HTTP/"))
        static_cast<BodySink*>(user)->body.clear();
    return length;
}

// One part of an address as libcurl reads it, empty when the address cannot be read.
std::string urlPart(const char* address, CURLUPart part, unsigned flags = 0) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    char* value = nullptr;
    std::string text;
    if (url && address &&
        curl_url_set(url.get(), CURLUPART_URL, address, CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(url.get(), part, &value, flags) == CURLUE_OK)
        text = value;
    curl_free(value);
    return text;
}

// Whether an address is one the client speaks: its scheme, in any letter case, is http or https.
bool speaksHttp(const char* address) {
    const std::string scheme = urlPart(address, CURLUPART_SCHEME);
    return curl_strequal(scheme.c_str(), "http") || curl_strequal(scheme.c_str(), "https");
}

// `address` is the one the transfer was at when it ended (a redirect's target included).
Failure failureOf(CURLcode code, const BodySink& sink, long status, bool connected, const char* address) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return connected ? Failure::timedOut : Failure::connectTimeout;
    case CURLE_FILESIZE_EXCEEDED:
        return Failure::tooLarge;
    case CURLE_WRITE_ERROR:
        return sink.overflowed ? Failure::tooLarge : Failure::other;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
        return status != 0 ? Failure::cutOff : Failure::noProperAnswer;
    case CURLE_TOO_MANY_REDIRECTS:
        return Failure::tooManyRedirects;
    case CURLE_PEER_FAILED_VERIFICATION:
        return Failure::certificate;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return Failure::tls;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // libcurl's one code for an address of another scheme, refused before connecting, and for an
        // answer that is not HTTP: no status line, bytes of another protocol, or a version such as
        // HTTP/1.2. At an http(s) address it can only be the answer.
        return speaksHttp(address) ? Failure::noProperAnswer : Failure::invalidAddress;
    case CURLE_URL_MALFORMAT:
        return Failure::invalidAddress;
    case CURLE_COULDNT_RESOLVE_HOST:
        return Failure::nameNotResolved;
    case CURLE_COULDNT_CONNECT:
        return Failure::refused;
    case CURLE_SEND_ERROR:
        return Failure::sendFailed;
    default:
        return Failure::other;
    }
}

// libcurl calls this once a connection (TLS included) is ready, just before it begins to send a
// request on it, redirects' requests included. From then on the server may have received the request
// and carried it out, however much of it the socket took at once: libcurl's own count of request
// bytes holds only what the first send took, which can be none.
int onSendingBegins(void* user, char* /*primaryIp*/, char* /*localIp*/, int /*primaryPort*/,
                    int /*localPort*/) {
    *static_cast<bool*>(user) = true;
    return CURL_PREREQFUNC_OK;
}

// "host:port" of an address, the scheme's port filled in; empty when it cannot be read.
std::string hostAndPort(const char* address) {
    const std::string host = urlPart(address, CURLUPART_HOST);
    const std::string port = urlPart(address, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    return host.empty() || port.empty() ? std::string() : host + ":" + port;
}

// The address the transfer was at when it ended: the last redirect's target, or the one first asked.
const char* lastAddress(CURL* handle) {
    char* effective = nullptr;
    curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &effective);
    return effective;
}

// Whether the last answer came from another host than the one first asked, after a redirect. Only
// the last one counts: a redirect away and back again ends at the service itself.
bool redirectedElsewhere(CURL* handle, const std::string& address) {
    long redirects = 0;
    curl_easy_getinfo(handle, CURLINFO_REDIRECT_COUNT, &redirects);
    return redirects != 0 && hostAndPort(lastAddress(handle)) != hostAndPort(address.c_str());
}

// Whether the connection (TLS included) was set up, so that sending had begun.
bool connected(CURL* handle) {
    curl_off_t pretransfer = 0;
    curl_easy_getinfo(handle, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
    return pretransfer > 0;
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

void applyOptions(CURL* handle, const std::string& address, const Limits& limits, BodySink& sink,
                  bool& sendingBegan) {
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    // Dot segments in an encoded value ("." or "..") stay where they are.
    curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty proxy turns off the proxy settings that libcurl would otherwise take from the environment.
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    // Refuses an announced length at once; onBody stops an unannounced one at the same cap.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &onSendingBegins);
    curl_easy_setopt(handle, CURLOPT_PREREQDATA, &sendingBegan);
}

// Runs on the calling thread; touches nothing shared.
Response transfer(const std::string& address, const Limits& limits) {
    Response response;
    Handle handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) {
        response.failure = Failure::other;
        return response;
    }
    BodySink sink;
    sink.cap = limits.maxBodyBytes;
    bool sendingBegan = false;
    applyOptions(handle.get(), address, limits, sink, sendingBegan);
    const CURLcode code = curl_easy_perform(handle.get());
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &response.status);
    response.redirectedToOtherHost = redirectedElsewhere(handle.get(), address);
    if (code != CURLE_OK) {
        response.failure =
            failureOf(code, sink, response.status, connected(handle.get()), lastAddress(handle.get()));
        // Decided by what happened on the wire, whatever libcurl's code is called.
        response.mayHaveArrived = response.status != 0 || sendingBegan;
        return response;
    }
    char* contentType = nullptr;
    curl_easy_getinfo(handle.get(), CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType)
        response.contentType = contentType;
    response.mayHaveArrived = true;
    response.success = response.status >= 200 && response.status <= 299;
    response.outcome = response.success ? Outcome::Success : Outcome::ErrorStatus;
    response.body = std::move(sink.body);
    return response;
}

} // namespace

Client::Client(std::string baseAddress, Limits limits)
    : baseAddress_(std::move(baseAddress)), limits_(limits) {
    if (baseAddress_.ends_with('/'))
        baseAddress_.pop_back();
    initialiseCurlOnce();
}

std::string Client::addressOf(const Request& request) const {
    return baseAddress_ + request.target();
}

Response Client::execute(const Request& request) const {
    return transfer(addressOf(request), limits_);
}

} // namespace http
