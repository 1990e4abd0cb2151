// One whole clocking, from the home screen's first scan to the save alert, by the app in-process and
// headless, against the same four requests made with bare libcurl: a new easy handle per request, as
// the app's client makes, with no options but the address, no proxy, no signals and a body sink.
// Each side has its own local clocking service with the same store and, like the app, clocks in when
// the fetch says no clocking is open and out when one is, so both alternate the same way.
//
// The app runs in two ways: with the blocking-wait host the window installs (a request made on the
// main thread runs on a helper thread started for it while the main-thread queue keeps moving), and
// without it (such a request runs inline), which shows what that helper thread costs.
//
// The three are timed in turn, one clocking each, round after round, so that all three meet the same
// load on a shared machine; the figures are medians over the rounds. Wall time is what a person
// waits; process CPU time also counts the in-process service's threads.
//
//   clocking_bench [rounds, 500]

#include "HeadlessRoad.h"
#include "RoadSeed.h"

#include "tools/clocking-service/ClockingStore.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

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

// The four requests of a clocking, addressed once.
struct BareRequests {
    explicit BareRequests(const std::string& base)
        : lookup{base + "/accounts/lookup?code=" + road::kAccount + "&lat=52.370216&lon=4.895168"},
          check{base + "/operators/check?operatorCode=" + road::kOperator},
          fetch{base + "/clockings/current/" + road::kOperator}, clockIn{base + "/clockings/in/" +
                                                                         road::kAccount + "/operator/" +
                                                                         road::kOperator + "/code/" +
                                                                         road::kCode},
          clockOut{base + "/clockings/out/" + road::kAccount + "/operator/" + road::kOperator} {}

    void clockOnce() const {
        get(lookup);
        get(check);
        const bool open = get(fetch).find(R"("status":"OPEN")") != std::string::npos;
        get(open ? clockOut : clockIn);
    }

    std::string lookup, check, fetch, clockIn, clockOut;
};

struct Side {
    const char* name;
    std::function<void()> prepare;   // untimed, before each clocking
    std::function<void()> clockOnce; // timed
    std::function<void()> tidy;      // untimed, after each clocking
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
};

double cpuNowMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void timeOnce(Side& side) {
    side.prepare();
    const double cpu = cpuNowMs();
    const auto start = std::chrono::steady_clock::now();
    side.clockOnce();
    side.wallMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    side.cpuMs.push_back(cpuNowMs() - cpu);
    side.tidy();
}

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

int run(int rounds) {
    road::HeadlessRoad app;
    clocking::ClockingServer service(clocking::ClockingStore::fromSeed(road::kSeed));
    if (!service.start(0))
        throw std::runtime_error("the local clocking service did not start");
    const BareRequests bare(service.baseAddress());

    const auto appTidy = [&] {
        app.closeSaveAlert();
        app.server().clearRequests();
    };
    std::vector<Side> sides{
        {"app, waits on a helper thread", [&] { app.setBlockingWaitHost(true); },
         [&] { app.clockToSaveAlert(); }, appTidy},
        {"app, waits inline", [&] { app.setBlockingWaitHost(false); }, [&] { app.clockToSaveAlert(); },
         appTidy},
        {"bare libcurl, 4 requests", [] {}, [&] { bare.clockOnce(); }, [&] { service.clearRequests(); }},
    };
    for (int warmUp = 0; warmUp < 20; ++warmUp)
        for (Side& side : sides) {
            side.prepare();
            side.clockOnce();
            side.tidy();
        }
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < sides.size(); ++i)
            timeOnce(sides[(i + static_cast<std::size_t>(round)) % sides.size()]);
    app.setBlockingWaitHost(true);

    std::printf("one clocking, %d rounds (median, quartiles):\n", rounds);
    for (const Side& side : sides)
        std::printf("  %-30s wall %6.2f ms (%.2f-%.2f)  process CPU %6.2f ms\n", side.name,
                    quantile(side.wallMs, 0.5), quantile(side.wallMs, 0.25), quantile(side.wallMs, 0.75),
                    quantile(side.cpuMs, 0.5));
    const double bareMs = quantile(sides[2].wallMs, 0.5);
    std::printf("ratio to bare libcurl: %.2f with the helper thread, %.2f inline\n",
                quantile(sides[0].wallMs, 0.5) / bareMs, quantile(sides[1].wallMs, 0.5) / bareMs);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 500;
    if (rounds <= 0) {
        std::fprintf(stderr, "usage: %s [rounds]\n", argv[0]);
        return 2;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    try {
        const int status = run(rounds);
        curl_global_cleanup();
        return status;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}
