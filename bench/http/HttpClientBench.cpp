// The cost of one request on loopback against the local clocking service: the app's client, which
// makes a new curl handle (and so a new connection) for every request, against one reused handle
// that keeps its connection alive.

#include "platform/http/Client.h"
#include "tools/clocking-service/ClockingServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

namespace {

// The one operator, OP-7, is the one operatorCheck asks about, so every request is expected to
// succeed.
constexpr const char* kSeed =
    R"({"operators": [{"code": "OP-7", "name": "Kim", "status": "ACTIVE", "id": "7"}]})";

clocking::ClockingServer& service() {
    // The function-local static starts the server once, on first use, and both benchmarks share
    // it.
    static const std::unique_ptr<clocking::ClockingServer> server = [] {
        auto s = std::make_unique<clocking::ClockingServer>(clocking::ClockingStore::fromSeed(kSeed));
        s->start();
        return s;
    }();
    return *server;
}

http::Request operatorCheck() {
    return http::Request().appendPath("/operators/check").addQuery("operatorCode", "OP-7");
}

void ClientWithNewHandlePerRequest(benchmark::State& state) {
    const std::string base = service().baseAddress();
    const http::Request request = operatorCheck();
    for (auto _ : state) {
        // A new Client on every iteration, so each request pays for a new handle and connection,
        // as the app does.
        const http::Response response = http::Client(base).execute(request);
        if (!response.success)
            state.SkipWithError("request failed");
        benchmark::DoNotOptimize(response.body.data());
    }
}
BENCHMARK(ClientWithNewHandlePerRequest)->UseRealTime();

// libcurl's write callback: appends size*count bytes to the std::string given as WRITEDATA and
// returns that count; any other count makes curl abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void OneReusedCurlHandle(benchmark::State& state) {
    const http::Client client(service().baseAddress()); // initialises libcurl
    // addressOf gives the full address the app's client would request, so both benchmarks ask for
    // the same thing.
    const std::string address = client.addressOf(operatorCheck());
    // The handle lives across all iterations, so curl can keep its connection alive;
    // curl_easy_cleanup frees it at scope end.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    std::string body;
    curl_easy_setopt(handle.get(), CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    // NOSIGNAL keeps curl from using signals, and an empty proxy turns off any proxy taken from
    // the environment.
    curl_easy_setopt(handle.get(), CURLOPT_PROXY, "");
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        // Cleared because collect only appends.
        body.clear();
        long status = 0;
        // The iteration fails when the transfer fails, when the status cannot be read, or when the
        // status is not 200.
        if (curl_easy_perform(handle.get()) != CURLE_OK ||
            curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
            state.SkipWithError("request failed");
        benchmark::DoNotOptimize(body.data());
    }
}
BENCHMARK(OneReusedCurlHandle)->UseRealTime();

} // namespace
