// Start-up to the first paint: the app's start-up program against a minimal Qt Widgets program, each
// started fresh as a whole process many times, alternating, offscreen unless QT_QPA_PLATFORM says
// otherwise. A run is timed from just before posix_spawn until the program's marker line arrives on
// the pipe; the program then quits, untimed. Prints the median and quartiles of each and the ratio
// of the medians.
//
//   startup_bench [runs of each, 40]

#include "FirstPaintMarker.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    const char* name;
    const char* path;
    std::vector<double> milliseconds;
};

// Reads the child's standard output until the marker line; false when the pipe closes first.
bool awaitMarker(int fd) {
    std::string seen;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find(road::FirstPaintMarker::kLine) != std::string::npos)
            return true;
    }
}

double timeOneStart(const char* path) {
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(path), nullptr};

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, path, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        throw std::runtime_error(std::string("cannot start ") + path + ": " + std::strerror(failed));
    }
    const bool painted = awaitMarker(out[0]);
    const Clock::time_point end = Clock::now();
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!painted)
        throw std::runtime_error(std::string(path) + " ended without painting");
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 40;
    if (runs <= 0) {
        std::fprintf(stderr, "usage: %s [runs of each]\n", argv[0]);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<Program> programs{{"app", FERNTALLY_STARTUP_APP, {}},
                                  {"minimal Qt", FERNTALLY_MINIMAL_QT_APP, {}}};
    try {
        for (Program& program : programs) // one untimed start each, to fill the file cache
            timeOneStart(program.path);
        for (int run = 0; run < runs; ++run)
            for (std::size_t i = 0; i < programs.size(); ++i) {
                Program& program = programs[run % 2 == 0 ? i : programs.size() - 1 - i];
                program.milliseconds.push_back(timeOneStart(program.path));
            }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    for (const Program& program : programs)
        std::printf("%-10s median %7.1f ms  (quartiles %.1f-%.1f ms, %d runs)\n", program.name,
                    quantile(program.milliseconds, 0.5), quantile(program.milliseconds, 0.25),
                    quantile(program.milliseconds, 0.75), runs);
    std::printf("ratio of medians: %.2f\n",
                quantile(programs[0].milliseconds, 0.5) / quantile(programs[1].milliseconds, 0.5));
    return 0;
}
