// Writes a printable PNG badge for every account and operator of a clocking-service seed file, so
// the demo can be clocked through the scanner's "Open image" path or by showing a badge to a camera.
// Usage: ferntally-badges SEED.json OUTPUT-FOLDER

#include "tools/badges/BadgeWriter.h"

#include <QGuiApplication>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ferntally-badges SEED.json OUTPUT-FOLDER\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const fs::path folder = argv[2];
    int written = 0;
    int failed = 0;
    std::set<fs::path> used;
    // Every code gets a badge of its own or a line on stderr: none is left out without a word.
    const auto write = [&](const std::string& kind, const std::string& code, const std::string& caption) {
        fs::path path = folder / badges::safeFileName(kind, code);
        // Codes that differ only in characters a file name cannot keep still get a file each.
        for (int n = 2; used.count(path) > 0; ++n)
            path = folder / badges::safeFileName(kind, code + "-" + std::to_string(n));
        used.insert(path);
        if (badges::writeBadge(path, code, caption)) {
            ++written;
            return;
        }
        ++failed;
        std::cerr << "ferntally-badges: no badge written for " << kind << " " << code << '\n';
    };
    try {
        std::ifstream in(argv[1]);
        const nlohmann::json seed = nlohmann::json::parse(in);
        fs::create_directories(folder);
        for (const auto& account : seed.value("accounts", nlohmann::json::array())) {
            const std::string number = account.at("number").get<std::string>();
            write("account", number, "Account " + number);
        }
        for (const auto& op : seed.value("operators", nlohmann::json::array())) {
            const std::string code = op.at("code").get<std::string>();
            write("operator", code, op.value("name", "") + " (" + op.value("status", "") + ")");
        }
    } catch (const std::exception& e) {
        std::cerr << "ferntally-badges: the seed file cannot be used: " << e.what() << '\n';
        return 1;
    }
    std::cout << written << " badges written to " << fs::absolute(folder).string() << '\n';
    return failed == 0 ? 0 : 1;
}
