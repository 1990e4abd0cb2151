#pragma once
// The whole app in-process and headless: the real HTTP client against the local clocking service on
// a free port, a scripted scanner and a scripted location service. Blocking requests on the main
// thread keep the queue moving, as the window does. Tests tap buttons, answer alerts and read the
// event log, the labels and the requests the service received.

#include "app/AppEnvironment.h"
#include "testing/HeadlessDriver.h"
#include "testing/ScriptedLocationService.h"
#include "testing/ScriptedScannerHost.h"
#include "tools/clocking-service/ClockingServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace flow {

// Accounts, operators and one open clocking for the tests.
extern const char* const kSeed;

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Scripts the scanner's next answer, taps the scan button and waits until the scan has ended
    // and every step it handed over has run.
    void scanWith(ui::Button* scanButton, scanner::ScriptedScannerHost::Answer answer);
    // Waits until no background work is left and the main-thread queue is empty.
    void waitUntilIdle();

    // The home screen scans `account` and opens the operator screen.
    void openOperatorScreen(const std::string& account = "ACC-1");
    // From the operator screen: scans `operatorCode`, answers the confirmation with Yes.
    void confirmOperator(const std::string& operatorCode);

    // The event log's lines, and just the lines after the mark.
    std::vector<std::string> log() const;
    void markLog();
    std::vector<std::string> logSinceMark() const;

    // The requests the service received, as "operation: values".
    std::vector<clocking::ReceivedRequest> requests() const { return server->requests(); }
    std::size_t requestCount() const { return server->requests().size(); }

    ui::HeadlessDriver driver;
    std::unique_ptr<clocking::ClockingServer> server;
    std::unique_ptr<ferntally::AppEnvironment> environment;
    scanner::ScriptedScannerHost* scannerHost = nullptr;
    location::ScriptedLocationService* locationService = nullptr;

private:
    std::size_t mark_ = 0;
};

// A position the scripted location service holds.
inline location::Position somewhere() {
    return {52.370216, 4.895168, std::nullopt, 25.0};
}

} // namespace flow
