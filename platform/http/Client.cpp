#include "platform/http/Client.h"

#include "platform/http/HttpTexts.h"
#include "platform/ui/BlockingWait.h"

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

std::string_view failureText(CURLcode code, const BodySink& sink, long status) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return texts::kTimedOut;
    case CURLE_FILESIZE_EXCEEDED:
        return texts::kTooLarge;
    case CURLE_WRITE_ERROR:
        return sink.overflowed ? texts::kTooLarge : texts::kFailed;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
        return status != 0 ? texts::kCutOff : texts::kNoProperAnswer;
    case CURLE_TOO_MANY_REDIRECTS:
        return texts::kTooManyRedirects;
    case CURLE_PEER_FAILED_VERIFICATION:
        return texts::kNotTrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return texts::kNotSecure;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return texts::kBadAddress;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
        return texts::kUnreachable;
    default:
        return texts::kFailed;
    }
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

void applyOptions(CURL* handle, const std::string& address, const Limits& limits, BodySink& sink) {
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
}

// Runs on whichever thread BlockingWait chooses; touches nothing shared.
Response transfer(const std::string& address, const Limits& limits) {
    Response response;
    Handle handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) {
        response.body = texts::kFailed;
        return response;
    }
    BodySink sink;
    sink.cap = limits.maxBodyBytes;
    applyOptions(handle.get(), address, limits, sink);
    const CURLcode code = curl_easy_perform(handle.get());
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        response.body = failureText(code, sink, response.status);
        return response;
    }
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
    const std::string address = addressOf(request);
    Response response;
    ui::BlockingWait::run([&] { response = transfer(address, limits_); });
    return response;
}

} // namespace http
