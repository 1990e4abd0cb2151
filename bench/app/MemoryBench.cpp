// Memory after many clockings in one process: the app headless, or in the Qt window (offscreen
// unless QT_QPA_PLATFORM says otherwise). It measures after a warm-up and again after the clockings
// and prints the growth per clocking, of resident memory and of the heap in use, and the screens left
// on the navigation stack. Each return home releases the screens beneath the new home screen; the
// window keeps widgets for the top screen only.
//
//   memory_bench headless|window [warm-up clockings, 100] [measured clockings, 10000]

#include "HeadlessRoad.h"
#include "MemoryProbe.h"
#include "WindowRoad.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

struct Run {
    int warmUp = 100;
    int clockings = 10000;
};

void report(const char* road, const Run& run, const std::function<void()>& clockOnce,
            const std::function<void()>& settle) {
    for (int i = 0; i < run.warmUp; ++i)
        clockOnce();
    settle();
    const road::MemoryProbe before = road::MemoryProbe::now();
    for (int i = 0; i < run.clockings; ++i)
        clockOnce();
    settle();
    const road::MemoryProbe after = road::MemoryProbe::now();
    const auto perClocking = [&](std::size_t from, std::size_t to) {
        return (static_cast<double>(to) - static_cast<double>(from)) / 1024.0 / run.clockings;
    };
    std::printf("%s: %d clockings after %d\n", road, run.clockings, run.warmUp);
    std::printf("  resident  %8.0f KB -> %8.0f KB: %6.2f KB per clocking\n", before.residentBytes / 1024.0,
                after.residentBytes / 1024.0, perClocking(before.residentBytes, after.residentBytes));
    std::printf("  heap used %8.0f KB -> %8.0f KB: %6.2f KB per clocking\n", before.heapInUseBytes / 1024.0,
                after.heapInUseBytes / 1024.0, perClocking(before.heapInUseBytes, after.heapInUseBytes));
}

int headless(const Run& run) {
    road::HeadlessRoad road;
    report(
        "headless", run,
        [&] {
            road.clockToSaveAlert();
            road.closeSaveAlert();
            road.server().clearRequests();
        },
        [] {});
    std::printf("  screens on the stack: %zu\n", road.screenCount());
    return 0;
}

int window(const Run& run, char* program) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::filesystem::path badges =
        std::filesystem::temp_directory_path() / ("ferntally-memory-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(badges);
    int argc = 1;
    char* argv[] = {program, nullptr};
    {
        road::WindowRoad road(argc, argv, badges);
        report(
            "window", run, [&] { road.clockOnce(); }, [&] { road.settle(); });
        const ui::NavigationController& navigation = ui::Application::shared().window()->rootViewController();
        std::printf("  screens on the stack: %zu, released and not yet destroyed: %zu\n",
                    navigation.viewControllers().size(), navigation.releasedCount());
    }
    std::filesystem::remove_all(badges);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    Run run;
    if (argc > 2)
        run.warmUp = std::atoi(argv[2]);
    if (argc > 3)
        run.clockings = std::atoi(argv[3]);
    if ((mode != "headless" && mode != "window") || run.warmUp < 0 || run.clockings <= 0) {
        std::fprintf(stderr, "usage: %s headless|window [warm-up clockings] [measured clockings]\n", argv[0]);
        return 2;
    }
    try {
        return mode == "headless" ? headless(run) : window(run, argv[0]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}
