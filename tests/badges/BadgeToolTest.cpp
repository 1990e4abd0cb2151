// The badge tool writes one readable badge for every code of a seed file, whatever characters the
// code holds, and says how many it wrote.

#include "platform/scanner/Decoder.h"
#include "platform/scanner/ImageFile.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the tool and answers what it printed on stdout, and its exit status.
std::pair<std::string, int> runTool(const fs::path& seed, const fs::path& folder) {
    // Single quotes around each path let the shell pass a name with spaces as one argument.
    const std::string command =
        std::string(BADGE_TOOL) + " '" + seed.string() + "' '" + folder.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    // Reads the tool's stdout until end of file; if popen fails, out stays empty and the status is
    // -1.
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    return {out, status};
}

TEST(BadgeToolTest, EveryCodeGetsABadgeThatReadsBackAsTheCode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    const fs::path seed = root / "seed.json";
    // Four accounts and one operator make five codes. ACC 7 and ACC_7 differ only by a space and
    // an underscore, so each needs its own badge.
    std::ofstream(seed) << R"({
        "accounts": [{"number": "ACC-1001"}, {"number": "Bäckerei-東京"}, {"number": "ACC 7"},
                     {"number": "ACC_7"}],
        "operators": [{"code": "OP-100", "name": "Alex Morgan", "status": "ACTIVE"}]
    })";
    const auto [out, status] = runTool(seed, root / "badges");
    EXPECT_EQ(status, 0);
    // Compares only what comes before " to ", the count sentence, and leaves out the folder the
    // tool names after it.
    EXPECT_EQ(out.substr(0, out.find(" to ")), "5 badges written");

    std::multiset<std::string> read;
    for (const auto& file : fs::directory_iterator(root / "badges")) {
        std::optional<scanner::ImageFile> image =
            scanner::ImageFile::load(QString::fromStdString(file.path()));
        ASSERT_TRUE(image) << file.path();
        // A badge that does not decode enters the set as a marker naming its file, so the failure
        // shows which file it was.
        read.insert(scanner::decode(image->frame()).value_or("(unreadable) " + file.path().string()));
    }
    // Uses a multiset, so a missing, extra or repeated badge fails the comparison.
    EXPECT_EQ(read, (std::multiset<std::string>{"ACC-1001", "Bäckerei-東京", "ACC 7", "ACC_7", "OP-100"}));
}

} // namespace

int main(int argc, char** argv) {
    // With no display, Qt runs on the offscreen platform unless the environment already names one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
