#pragma once
// A position source for tests, driven by hand on the thread that made it: it records what it is asked
// and reports only what the test tells it, so left alone it is a source that never gives a fix.

#include <QDateTime>
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QThread>

#include <optional>
#include <vector>

class HandSource final : public QGeoPositionInfoSource {
public:
    explicit HandSource(PositioningMethods methods = AllPositioningMethods)
        : QGeoPositionInfoSource(nullptr), methods_(methods) {}

    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return methods_; }
    int minimumUpdateInterval() const override { return 100; }
    Error error() const override { return NoError; }
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int timeout) override {
        requests.push_back(timeout);
        requestThread = QThread::currentThread();
    }

    void report(double latitude, double longitude, double accuracy, std::optional<double> direction = {}) {
        QGeoPositionInfo info(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc());
        info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, accuracy);
        if (direction)
            info.setAttribute(QGeoPositionInfo::Direction, *direction);
        emit positionUpdated(info);
    }
    void fail(Error error) { emit errorOccurred(error); }

    std::vector<int> requests;
    QThread* requestThread = nullptr;

private:
    PositioningMethods methods_;
};
