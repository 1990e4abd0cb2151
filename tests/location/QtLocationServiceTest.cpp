/*
 * Drives QtLocationService over Qt position sources, either a HandSource the test feeds by hand or
 * Qt's nmea plugin replaying a log file, and checks the futures it returns. The sources live on
 * the main thread, so requests and reports only move when the test runs that thread's event loop,
 * which spinUntil and spinUntilReady do while polling a condition. The tests show the service
 * asking the source for a fix with the remaining time-out and asking again after each fix coarser
 * than wanted. The service keeps the latest fix as the last known position and answers every
 * pending fix with nothing on shut-down or destruction.
 */
#include "platform/location/QtLocationService.h"
#include "tests/location/HandSource.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QThread>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using location::Position;
using location::QtLocationService;
using Clock = std::chrono::steady_clock;

// Runs the Qt event loop of this (the source's) thread until `done` or the deadline passes.
bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = 10s) {
    const auto until = Clock::now() + deadline;
    while (!done()) {
        if (Clock::now() > until)
            return false;
        // Each pass handles events for at most 10 ms, so the condition is checked often and the
        // deadline is overshot only a little.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The same, until the future answers.
template <class T>
bool spinUntilReady(std::future<T>& future, std::chrono::milliseconds deadline = 10s) {
    // A zero wait polls the future without blocking the loop.
    return spinUntil([&] { return future.wait_for(0s) == std::future_status::ready; }, deadline);
}

// A service over a hand-driven source that the test keeps a hold of.
class HandDrivenServiceTest : public ::testing::Test {
protected:
    // Members are built in declaration order, not in the order they are named here: owned_ makes
    // the source, source binds to it, and only then does service take ownership. After that,
    // source refers to the object the service now owns.
    HandDrivenServiceTest() : service{std::move(owned_)} {}

private:
    // This must stay declared above source and service for that order to hold.
    std::unique_ptr<HandSource> owned_ = std::make_unique<HandSource>();

protected:
    HandSource& source = *owned_;
    QtLocationService service;
};

TEST(QtLocationService, WithoutASourceItIsNotAvailableAndAnswersNothing) {
    QtLocationService service(nullptr);
    EXPECT_FALSE(service.isAvailable());
    EXPECT_FALSE(service.isEnabled());
    // With no source, the future is ready at once without running any event loop.
    auto fix = service.requestFix(1s, true);
    ASSERT_EQ(fix.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(fix.get(), std::nullopt);
    EXPECT_EQ(service.lastKnownPosition().get(), std::nullopt);
}

TEST(QtLocationService, ASourceWithoutPositioningMethodsIsNotAvailable) {
    // A source that reports no positioning methods counts as unavailable.
    QtLocationService service(std::make_unique<HandSource>(QGeoPositionInfoSource::NoPositioningMethods));
    EXPECT_FALSE(service.isAvailable());
}

TEST_F(HandDrivenServiceTest, AFixAskedFromAWorkerIsMadeOnTheSourceThreadAndRemembered) {
    EXPECT_TRUE(service.isAvailable());
    EXPECT_TRUE(service.isEnabled());
    EXPECT_EQ(service.lastKnownPosition().get(), std::nullopt) << "a new source knows no position";
    service.setDesiredAccuracy(300.0);

    std::future<std::optional<Position>> fix;
    // The fix is asked for on another thread, which is joined before the loop runs, so the request
    // can reach the source only through the event loop of the source's thread.
    std::thread worker([&] { fix = service.requestFix(15s, true); });
    worker.join();
    ASSERT_TRUE(spinUntil([&] { return !source.requests.empty(); }));
    // The 15 s time-out arrives as 15000 ms.
    EXPECT_EQ(source.requests, std::vector<int>{15000}) << "the time-out is passed to Qt";
    EXPECT_EQ(source.requestThread, QThread::currentThread());

    source.report(52.0, 4.0, 800.0); // less accurate than wanted: kept, remembered, and asked again
    QCoreApplication::processEvents();
    EXPECT_NE(fix.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(service.lastKnownPosition().get(), (Position{52.0, 4.0, std::nullopt, 800.0}));
    // The second request carries what is left of the 15 s: under 15000 ms, but above 10000 because
    // little time has passed.
    ASSERT_EQ(source.requests.size(), 2u);
    EXPECT_LE(source.requests[1], 15000);
    EXPECT_GT(source.requests[1], 10000);

    // At 25 m this fix beats the wanted 300 m, so it answers and becomes the last known position,
    // heading included.
    source.report(52.3727, 4.885, 25.0, 54.7);
    ASSERT_TRUE(spinUntilReady(fix));
    // The fields are latitude, longitude, heading and horizontal accuracy.
    const Position expected{52.3727, 4.885, 54.7, 25.0};
    EXPECT_EQ(fix.get(), expected);
    EXPECT_EQ(service.lastKnownPosition().get(), expected);
}

// Shutting down needs no event loop: a fix waiting on a silent source, one asked for but not yet
// handed to the source's thread, and one asked for afterwards all answer nothing at once.
TEST_F(HandDrivenServiceTest, AShutDownAnswersEveryFixWithNothingWithoutTheEventLoop) {
    // This request reaches the source, because the loop runs until it does.
    auto started = service.requestFix(15s, true);
    ASSERT_TRUE(spinUntil([&] { return !source.requests.empty(); }));
    std::future<std::optional<Position>> queued;
    // No loop runs after this request, so it stays queued for the source's thread.
    std::thread worker([&] { queued = service.requestFix(15s, true); });
    worker.join();

    service.shutDown();
    auto later = service.requestFix(15s, true);
    for (auto* fix : {&started, &queued, &later}) {
        ASSERT_EQ(fix->wait_for(0s), std::future_status::ready);
        EXPECT_EQ(fix->get(), std::nullopt);
    }
    // The queued request reaches the source's thread afterwards and asks the source for nothing.
    QCoreApplication::processEvents();
    // Only the first request was passed to the source.
    EXPECT_EQ(source.requests.size(), 1u);
}

TEST_F(HandDrivenServiceTest, OnlyCoarseFixesAnswerTheMostAccurateAtTheTimeOutAndTheLatestIsRemembered) {
    service.setDesiredAccuracy(300.0);
    auto fix = service.requestFix(400ms, true);
    ASSERT_TRUE(spinUntil([&] { return !source.requests.empty(); }));

    // Of 2500, 900 and 1800 m, the most accurate is 900 and the latest is 1800.
    source.report(52.0, 4.0, 2500.0, 10.0);
    source.report(52.1, 4.1, 900.0, 20.0);
    source.report(52.2, 4.2, 1800.0, 30.0);
    QCoreApplication::processEvents();
    EXPECT_NE(fix.wait_for(0s), std::future_status::ready) << "a coarse fix waits for a better one";
    // That is one request for the fix plus one after each of the three coarse reports.
    EXPECT_EQ(source.requests.size(), 4u) << "each coarse fix asks again";

    ASSERT_TRUE(spinUntilReady(fix));
    // At the 400 ms time-out the 900 m fix answers, while the last known position is the latest
    // report, at 1800 m.
    EXPECT_EQ(fix.get(), (Position{52.1, 4.1, 20.0, 900.0}));
    EXPECT_EQ(service.lastKnownPosition().get(), (Position{52.2, 4.2, 30.0, 1800.0}));
}

TEST_F(HandDrivenServiceTest, AnAccessErrorAfterACoarseFixAnswersThatFix) {
    service.setDesiredAccuracy(300.0);
    auto fix = service.requestFix(60s, false);
    // At 5000 m this fix is coarser than the wanted 300 m, so it is kept rather than answered.
    source.report(52.0, 4.0, 5000.0);
    source.fail(QGeoPositionInfoSource::AccessError);
    ASSERT_TRUE(spinUntilReady(fix));
    // The access error ends the wait with the kept coarse fix; heading was not asked for and none
    // was given.
    EXPECT_EQ(fix.get(), (Position{52.0, 4.0, std::nullopt, 5000.0}));
    EXPECT_FALSE(service.isEnabled());
}

TEST_F(HandDrivenServiceTest, AFixWithoutHeadingAskedLeavesTheHeadingOut) {
    auto fix = service.requestFix(5s, false);
    source.report(1.0, 2.0, 10.0, 90.0);
    ASSERT_TRUE(spinUntilReady(fix));
    // The 90 degree direction is dropped because heading was not asked for.
    EXPECT_EQ(fix.get(), (Position{1.0, 2.0, std::nullopt, 10.0}));
}

TEST_F(HandDrivenServiceTest, AnAccessErrorAnswersNothingAndDisablesUntilAFixComes) {
    auto fix = service.requestFix(5s, true);
    source.fail(QGeoPositionInfoSource::AccessError);
    ASSERT_TRUE(spinUntilReady(fix));
    EXPECT_EQ(fix.get(), std::nullopt);
    // An access error leaves the service available but disabled until the next report.
    EXPECT_TRUE(service.isAvailable());
    EXPECT_FALSE(service.isEnabled());

    source.report(1.0, 2.0, 10.0);
    EXPECT_TRUE(service.isEnabled());
}

TEST(QtLocationService, AFixThatNeverComesAnswersNothingAtItsTimeOut) {
    QtLocationService service(std::make_unique<HandSource>());
    constexpr auto timeout = 400ms;
    const auto asked = Clock::now();
    auto fix = service.requestFix(timeout, true);
    ASSERT_TRUE(spinUntilReady(fix, 10s));
    const auto waited = Clock::now() - asked;
    EXPECT_EQ(fix.get(), std::nullopt);
    // Allowing 5% under the time-out tolerates timer slack, so 400 ms must have waited at least
    // 380 ms.
    EXPECT_GE(waited, timeout * 95 / 100);
}

TEST(QtLocationService, DestroyingTheServiceAnswersTheFixesStillWaiting) {
    auto service = std::make_unique<QtLocationService>(std::make_unique<HandSource>());
    auto fix = service->requestFix(60s, true);
    // Destruction answers the pending fix without running any event loop.
    service.reset();
    ASSERT_EQ(fix.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(fix.get(), std::nullopt);
}

// Asks Qt for its nmea plugin, with the nmea.source parameter naming a file in the test data
// directory; createSource gives null when the plugin is missing.
std::unique_ptr<QGeoPositionInfoSource> nmeaReplay(const char* file) {
    const QVariantMap parameters{
        {QStringLiteral("nmea.source"),
         QString::fromUtf8(FERNTALLY_LOCATION_DATA_DIR "/") + QString::fromUtf8(file)}};
    return std::unique_ptr<QGeoPositionInfoSource>(
        QGeoPositionInfoSource::createSource(QStringLiteral("nmea"), parameters, nullptr));
}

TEST(QtLocationServiceNmea, AReplayedLogGivesItsFixAndItBecomesTheLastKnownPosition) {
    auto source = nmeaReplay("fix.nmea");
    ASSERT_NE(source, nullptr) << "Qt's nmea positioning plugin is missing";
    QtLocationService service(std::move(source));
    EXPECT_TRUE(service.isAvailable());
    service.setDesiredAccuracy(300.0);

    auto fix = service.requestFix(5s, true);
    ASSERT_TRUE(spinUntilReady(fix));
    const std::optional<Position> position = fix.get();
    ASSERT_TRUE(position);
    // The log gives degrees and decimal minutes, so 52°22.36′ is 52 + 22.36/60 and 4°53.1′ is 4 +
    // 53.1/60.
    EXPECT_NEAR(position->latitude, 52.0 + 22.36 / 60.0, 1e-6);
    EXPECT_NEAR(position->longitude, 4.0 + 53.1 / 60.0, 1e-6);
    EXPECT_EQ(position->heading, 54.7);
    // No horizontal accuracy comes from the replayed log, so the unknown value is expected.
    EXPECT_EQ(position->horizontalAccuracy, Position::kUnknownAccuracy);
    EXPECT_EQ(service.lastKnownPosition().get(), position);
}

TEST(QtLocationServiceNmea, ALogWithoutAFixAnswersNothingAfterTheTimeOut) {
    auto source = nmeaReplay("nofix.nmea");
    ASSERT_NE(source, nullptr) << "Qt's nmea positioning plugin is missing";
    QtLocationService service(std::move(source));
    constexpr auto timeout = 1500ms;
    const auto asked = Clock::now();
    auto fix = service.requestFix(timeout, true);
    ASSERT_TRUE(spinUntilReady(fix));
    EXPECT_EQ(fix.get(), std::nullopt);
    // No fix ever comes, so the answer waits out the full 1500 ms.
    EXPECT_GE(Clock::now() - asked, timeout * 95 / 100);
}

// A replayed log whose every fix has a dilution of precision of 99 (a few satellites low on the
// horizon): with a range error of 10 m, each fix is some two kilometres wide.
TEST(QtLocationServiceNmea, ALogOfOnlyCoarseFixesAnswersTheBestAtTheTimeOutAndRemembersIt) {
    // Simulation mode replays the log's sentences paced by their times.
    auto source = std::make_unique<QNmeaPositionInfoSource>(QNmeaPositionInfoSource::SimulationMode);
    QFile log(QString::fromUtf8(FERNTALLY_LOCATION_DATA_DIR "/coarse.nmea"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The file is declared before the service, so the service and its source are destroyed before
    // the device they read.
    source->setDevice(&log);
    // With a range error set, Qt derives a horizontal accuracy from each fix's dilution of
    // precision, which here leaves every fix coarser than 300 m.
    source->setUserEquivalentRangeError(10.0);
    QtLocationService service(std::move(source));
    service.setDesiredAccuracy(300.0);

    auto fix = service.requestFix(1500ms, true);
    ASSERT_TRUE(spinUntilReady(fix));
    const std::optional<Position> position = fix.get();
    ASSERT_TRUE(position) << "a coarse fix is better than none";
    EXPECT_NEAR(position->latitude, 52.0 + 22.36 / 60.0, 1e-6);
    EXPECT_NEAR(position->longitude, 4.0 + 53.1 / 60.0, 1e-6);
    EXPECT_GT(position->horizontalAccuracy, 300.0);
    ASSERT_TRUE(service.lastKnownPosition().get()) << "the next lookup need not wait";
}

} // namespace

int main(int argc, char** argv) {
    // The application object must exist before any test makes a source or runs the event loop.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
