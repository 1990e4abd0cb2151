// One whole clocking, from the home screen's first scan to the save alert, by the app in-process and
// headless, against the same four requests made with bare libcurl (a new easy handle per request, as
// the app's client does; no options but the address, no proxy, no signals and a body sink). Each side
// has its own local clocking service with the same store and, like the app, clocks in when the
// fetch says no clocking is open and out when one is, so iterations alternate the same way on both
// sides. Wall time is what a person waits; process CPU time also counts the in-process service.
// The app runs twice: with the blocking-wait host the window installs (a request made on the main
// thread runs on a helper thread started for it while the queue keeps moving), and without it (the
// request runs inline), which shows what the helper thread costs.

#include "HeadlessRoad.h"
#include "RoadSeed.h"

#include "tools/clocking-service/ClockingStore.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

void AppWholeClocking(benchmark::State& state) {
    static road::HeadlessRoad road; // the app launches once per process
    road.setBlockingWaitHost(state.range(0) != 0);
    for (auto _ : state) {
        road.clockToSaveAlert();
        state.PauseTiming();
        road.closeSaveAlert();
        road.server().clearRequests();
        state.ResumeTiming();
    }
    state.counters["screens"] = static_cast<double>(road.screenCount());
    road.setBlockingWaitHost(true);
}
BENCHMARK(AppWholeClocking)
    ->ArgName("waitHost")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

std::string get(const std::string& address) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    std::string body;
    curl_easy_setopt(handle.get(), CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle.get(), CURLOPT_PROXY, "");
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &body);
    long status = 0;
    if (curl_easy_perform(handle.get()) != CURLE_OK ||
        curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
        throw std::runtime_error("request failed: " + address);
    return body;
}

void BareCurlFourRequests(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    clocking::ClockingServer server(clocking::ClockingStore::fromSeed(road::kSeed));
    if (!server.start(0))
        throw std::runtime_error("the local clocking service did not start");
    const std::string base = server.baseAddress();
    const std::string account = road::kAccount;
    const std::string op = road::kOperator;
    const std::string lookup = base + "/accounts/lookup?code=" + account + "&lat=52.370216&lon=4.895168";
    const std::string check = base + "/operators/check?operatorCode=" + op;
    const std::string fetch = base + "/clockings/current/" + op;
    const std::string clockIn =
        base + "/clockings/in/" + account + "/operator/" + op + "/code/" + road::kCode;
    const std::string clockOut = base + "/clockings/out/" + account + "/operator/" + op;
    for (auto _ : state) {
        benchmark::DoNotOptimize(get(lookup).data());
        benchmark::DoNotOptimize(get(check).data());
        const bool open = get(fetch).find(R"("status":"OPEN")") != std::string::npos;
        benchmark::DoNotOptimize(get(open ? clockOut : clockIn).data());
        state.PauseTiming();
        server.clearRequests();
        state.ResumeTiming();
    }
    curl_global_cleanup();
}
BENCHMARK(BareCurlFourRequests)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
