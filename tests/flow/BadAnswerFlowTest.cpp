/*
 * Feeds every JSON file of a parsing corpus to each of the app's three service calls, as the body
 * of a 200 answer, and checks that the app never hangs. After each body the loading indicator must
 * be down, and the user must see an alert or a following screen. corpusBodies lists the files in a
 * fixed order, and SetUp skips the suite when there are none. Each loop plays one body per pass,
 * clears alerts and returns home where needed, so the next pass starts on the screen it scans
 * from. A last test sends a very large answer and expects an error notice on the home screen.
 */
#include "FlowFixture.h"
#include "LogLines.h"

#include "conventions/Conventions.h"
#include "platform/ui/Dialogs.h"
#include "screens/PartTwoController.h"
#include "screens/ViewController.h"
#include "tests/Corpora.h"

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>

using scanner::ScriptedScannerHost;

namespace flow {
namespace {

namespace fs = std::filesystem;

// The corpus folder sits under the corpora directory the build defines. When it is absent, the
// list is empty and the tests are skipped.
const fs::path kBodyFolder = fs::path(FERNTALLY_CORPORA_DIR) / "json-test-suite" / "test_parsing";

// Returns the .json files directly inside the folder, sorted by path because directory iteration
// order is unspecified. A missing folder yields an empty list instead of letting
// directory_iterator throw.
std::vector<fs::path> corpusBodies() {
    std::vector<fs::path> files;
    if (!fs::is_directory(kBodyFolder))
        return files;
    for (const auto& entry : fs::directory_iterator(kBodyFolder))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Reads the whole file in binary mode, so the body is sent byte for byte, with line endings and
// any malformed bytes unchanged.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BadAnswerTest : public FlowTest {
protected:
    void SetUp() override {
        bodies = corpusBodies();
        // The corpus check runs before the base SetUp, which seeds and starts the service and
        // launches the app.
        FERNTALLY_CORPUS_OR_SKIP(!bodies.empty(), kBodyFolder);
        FlowTest::SetUp();
    }

    // The screen ends idle, telling the user something or moving on, with no indicator left up.
    void expectSettled(const fs::path& body, std::initializer_list<const char*> screens) {
        EXPECT_FALSE(ui::Dialogs::loading()) << body.filename();
        // Passes when an alert is up or the top screen's class is one of `screens`. An empty list
        // therefore demands an alert.
        const bool told = driver.alert() != nullptr;
        const bool movedOn =
            std::find(screens.begin(), screens.end(), driver.top().className()) != screens.end();
        EXPECT_TRUE(told || movedOn) << body.filename() << " left the user without word";
        // Every alert is cleared so the next body does not start with one left over.
        ui::AlertView::dismissAllForTesting();
    }

    std::vector<fs::path> bodies;
};

TEST_F(BadAnswerTest, EveryCorpusBodyAsTheAccountLookupsAnswerEndsInANoticeOrTheOperatorScreen) {
    for (const fs::path& body : bodies) {
        // failNext replaces only the next answer, so the ACC-1 lookup receives this body with
        // status 200.
        server->failNext(clocking::Fault::answer(200, readFile(body), "application/json"));
        scanWith(driver.topAs<ferntally::ViewController>().btnStart, ScriptedScannerHost::text("ACC-1"));
        expectSettled(body, {"PartTwoController"});
        // If the body was accepted and the operator screen opened, a fresh home screen is pushed
        // so the next pass scans from home again.
        if (driver.top().className() != "ViewController")
            ferntally::pushNewHomeScreen(driver.top());
    }
}

TEST_F(BadAnswerTest, EveryCorpusBodyAsTheOperatorChecksAnswerEndsInANoticeOrAQuestion) {
    // The operator screen opens once with a real lookup. Each check then ends on an alert, which
    // is required here, so the screen stays on top for the next body.
    openOperatorScreen();
    for (const fs::path& body : bodies) {
        server->failNext(clocking::Fault::answer(200, readFile(body), "application/json"));
        scanWith(driver.topAs<ferntally::PartTwoController>().btnStartScan,
                 ScriptedScannerHost::text("OP-1"));
        ASSERT_NE(driver.alert(), nullptr) << body.filename();
        expectSettled(body, {});
    }
}

TEST_F(BadAnswerTest, EveryCorpusBodyAsTheFetchsAnswerEndsInTheNoticeOrASummaryScreen) {
    for (const fs::path& body : bodies) {
        // Each pass starts from a new home screen, because an accepted body may have left a
        // summary screen on top.
        ferntally::pushNewHomeScreen(driver.top());
        openOperatorScreen();
        scanWith(driver.topAs<ferntally::PartTwoController>().btnStartScan,
                 ScriptedScannerHost::text("OP-1"));
        // The operator check is answered by the real service. Only the fetch started by pressing
        // Yes receives the corpus body.
        server->failNext(clocking::Fault::answer(200, readFile(body), "application/json"));
        driver.pressAlertButton("Yes");
        waitUntilIdle();
        expectSettled(body, {"SummaryController", "SummaryOutController"});
    }
}

TEST_F(FlowTest, AHundredMegabyteAnswerIsRefusedWithANotice) {
    // The lookup's answer is the huge fault of 100'000'000. The app must show an error notice with
    // a non-empty message and stay on the home screen.
    server->failNext(clocking::Fault::huge(100'000'000));
    scanWith(driver.topAs<ferntally::ViewController>().btnStart, ScriptedScannerHost::text("ACC-1"));
    ASSERT_NE(driver.alert(), nullptr);
    EXPECT_EQ(driver.alert()->title(), texts::kErrorTitle);
    EXPECT_FALSE(driver.alert()->message().empty());
    EXPECT_EQ(driver.top().className(), "ViewController");
}

} // namespace
} // namespace flow
