// A request made on the main thread while a host keeps the main-thread queue drained, as the front
// end does while the loading indicator shows: the queue keeps running and the request still answers.

#include "platform/http/Client.h"
#include "platform/ui/BlockingWait.h"
#include "platform/ui/MainQueue.h"
#include "tools/clocking-service/ClockingServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

using namespace std::chrono_literals;

class MainThreadRequest : public testing::Test {
protected:
    void SetUp() override {
        ui::MainQueue::bindToCurrentThread();
        ui::MainQueue::discardPending();
        ui::BlockingWait::setHost(
            [](const std::function<bool()>& finished) { ui::MainQueue::runUntil(finished, 20s); });
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        ui::BlockingWait::setHost({});
        ui::MainQueue::discardPending();
    }

    clocking::ClockingServer server{clocking::ClockingStore::fromSeed(
        R"({"operators": [{"code": "OP-7", "name": "Kim", "status": "ACTIVE", "id": "7"}]})")};
};

TEST_F(MainThreadRequest, aStepPostedBeforeASlowRequestRunsWhileItIsInFlightAndTheRequestStillAnswers) {
    server.failNext(clocking::Fault::delayed(700ms));
    bool sawRequestInFlight = false;
    // Runs on the main thread; looks again until the service has the request and is holding it.
    std::function<void()> watch = [&] {
        if (server.requests().empty()) {
            ui::MainQueue::post(watch);
            return;
        }
        sawRequestInFlight = true;
    };
    ui::MainQueue::post(watch);

    const http::Response response =
        http::Client(server.baseAddress())
            .execute(http::Request().appendPath("/operators/check").addQuery("operatorCode", "OP-7"));

    EXPECT_TRUE(sawRequestInFlight);
    EXPECT_TRUE(response.success);
    EXPECT_EQ(response.body, R"({"name":"Kim","status":"ACTIVE","operatorId":"7"})");
    EXPECT_EQ(ui::MainQueue::pendingCount(), 0u);
}

} // namespace
