// The local clocking web service as a program, for the demo and for trying the app by hand:
//   clocking-service --seed FILE [--port N]
// It listens on 127.0.0.1 only, at the port of the app's base address unless --port says otherwise
// (0 picks a free one), prints the base address to give the app, and runs until SIGINT or SIGTERM.

#include "tools/clocking-service/ClockingServer.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

struct Options {
    int port{clocking::ClockingServer::defaultPort()};
    std::string seedFile;
};

int usage() {
    std::cerr << "usage: clocking-service --seed FILE [--port N]\n";
    return 2;
}

bool parsePort(const std::string& text, int& port) {
    try {
        std::size_t used = 0;
        port = std::stoi(text, &used);
        return used == text.size() && port >= 0 && port <= 65535;
    } catch (const std::exception&) {
        return false;
    }
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        if (name == "--port" && !parsePort(value, options.port))
            return false;
        if (name == "--seed")
            options.seedFile = value;
        else if (name != "--port")
            return false;
    }
    return !options.seedFile.empty();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options))
        return usage();
    // Blocked before the server's threads start, so that only sigwait() below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        clocking::ClockingServer server(clocking::ClockingStore::fromSeed(readFile(options.seedFile)));
        if (!server.start(options.port)) {
            std::cerr << "clocking-service: cannot listen on 127.0.0.1:" << options.port << "\n";
            return 1;
        }
        std::cout << "Clocking service listening on " << server.baseAddress() << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    } catch (const std::exception& e) {
        std::cerr << "clocking-service: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
