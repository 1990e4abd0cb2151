#include "platform/location/QtLocationService.h"

#include "platform/location/PendingFixes.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

namespace location {
namespace {

Position positionOf(const QGeoPositionInfo& info) {
    Position position;
    position.latitude = info.coordinate().latitude();
    position.longitude = info.coordinate().longitude();
    // Qt marks an attribute it could not work out (an NMEA fix's accuracy, say) as NaN.
    if (info.hasAttribute(QGeoPositionInfo::Direction) &&
        !std::isnan(info.attribute(QGeoPositionInfo::Direction)))
        position.heading = info.attribute(QGeoPositionInfo::Direction);
    const double accuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
    if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy) && !std::isnan(accuracy) && accuracy >= 0)
        position.horizontalAccuracy = accuracy;
    return position;
}

bool accurateEnough(const Position& position, double desiredMetres) {
    return position.horizontalAccuracy == Position::kUnknownAccuracy ||
           position.horizontalAccuracy <= desiredMetres;
}

} // namespace

// Everything that touches the Qt source, on the source's thread; plus the state that any thread reads.
class QtLocationService::Backend {
public:
    explicit Backend(std::unique_ptr<QGeoPositionInfoSource> source) : source_(std::move(source)) {
        if (!source_)
            return;
        context_.moveToThread(source_->thread());
        methodsKnown();
        QObject::connect(source_.get(), &QGeoPositionInfoSource::positionUpdated, &context_,
                         [this](const QGeoPositionInfo& info) { positionUpdated(info); });
        QObject::connect(source_.get(), &QGeoPositionInfoSource::errorOccurred, &context_,
                         [this](QGeoPositionInfoSource::Error error) { errorOccurred(error); });
        QObject::connect(source_.get(), &QGeoPositionInfoSource::supportedPositioningMethodsChanged,
                         &context_, [this] { methodsKnown(); });
    }

    ~Backend() { fixes_.shutDown(); }

    bool hasSource() const { return source_ != nullptr; }
    std::atomic<double> desiredAccuracy{std::numeric_limits<double>::infinity()};
    std::atomic<bool> hasMethods{false};
    std::atomic<bool> refused{false}; // the source reported an access or backend error since its last fix

    std::optional<Position> lastFix() const {
        std::lock_guard lock(lastFixMutex_);
        return lastFix_;
    }

    // Any thread: hands the request to the source's thread (at once when already on it). The answer
    // does not depend on that thread's event loop running: a shut-down answers it at once.
    std::future<std::optional<Position>> requestFix(std::chrono::milliseconds timeout, bool includeHeading) {
        PendingFixes::Added added = fixes_.add();
        if (!source_)
            fixes_.answer(added.id, std::nullopt);
        else if (fixes_.isOwed(added.id))
            QMetaObject::invokeMethod(
                &context_,
                [this, id = added.id, timeout, includeHeading] { startFix(id, timeout, includeHeading); },
                Qt::AutoConnection);
        return std::move(added.answer);
    }

    // Any thread.
    void shutDown() { fixes_.shutDown(); }

private:
    struct Pending {
        bool includeHeading = false;
        std::unique_ptr<QTimer> timer;
        std::optional<Position> best; // the most accurate coarse fix so far, answered at the time-out
    };

    // Source's thread from here on.
    void methodsKnown() {
        hasMethods = source_->supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods;
    }

    void startFix(PendingFixes::Id id, std::chrono::milliseconds timeout, bool includeHeading) {
        // Shut down since it was asked for: already answered with nothing.
        if (!fixes_.isOwed(id))
            return;
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        // A coarse timer may fire up to 5% early; a fix must get all of its time-out.
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, &context_, [this, id] { finishWithBest(id); });
        timer->start(timeout);
        pending_[id] = Pending{includeHeading, std::move(timer)};
        // Qt's time-out of 0 would wait for minutes, so the time-out is always passed on.
        source_->requestUpdate(static_cast<int>(std::max<std::int64_t>(1, timeout.count())));
    }

    // Takes the fix by value: it may be the pending fix's own best, which the erase destroys.
    void finish(PendingFixes::Id id, std::optional<Position> answer) {
        auto found = pending_.find(id);
        if (found == pending_.end())
            return;
        Pending pending = std::move(found->second);
        pending_.erase(found);
        if (answer && !pending.includeHeading)
            answer->heading.reset();
        fixes_.answer(id, std::move(answer));
    }

    void finishWithBest(PendingFixes::Id id) {
        auto found = pending_.find(id);
        if (found != pending_.end())
            finish(id, found->second.best);
    }

    // Every valid fix is remembered, however coarse: a later lookup then answers at once with it.
    void positionUpdated(const QGeoPositionInfo& info) {
        if (!info.isValid())
            return;
        const Position position = positionOf(info);
        refused = false;
        {
            std::lock_guard lock(lastFixMutex_);
            lastFix_ = position;
        }
        if (accurateEnough(position, desiredAccuracy)) {
            while (!pending_.empty())
                finish(pending_.begin()->first, position);
            return;
        }
        // The desired accuracy is a wish: a coarse fix is kept for the time-out, and a better one asked for.
        for (auto& [id, pending] : pending_)
            if (!pending.best || position.horizontalAccuracy <= pending.best->horizontalAccuracy)
                pending.best = position;
        askAgain();
    }

    void errorOccurred(QGeoPositionInfoSource::Error error) {
        if (error == QGeoPositionInfoSource::UpdateTimeoutError) {
            // Qt's wait ended; each fix still has its own timer, and a later one may still want a fix.
            askAgain();
            return;
        }
        if (error == QGeoPositionInfoSource::NoError)
            return;
        refused = true;
        while (!pending_.empty())
            finishWithBest(pending_.begin()->first);
    }

    // Asks the source once more for as long as the longest waiting fix still has.
    void askAgain() {
        int remaining = 0;
        for (const auto& [id, pending] : pending_)
            remaining = std::max(remaining, pending.timer->remainingTime());
        if (remaining > 0)
            source_->requestUpdate(remaining);
    }

    std::unique_ptr<QGeoPositionInfoSource> source_;
    QObject context_; // queued calls and connections run on the source's thread through it
    std::map<PendingFixes::Id, Pending> pending_; // the fixes started on the source's thread
    PendingFixes fixes_;                          // every fix asked for and not yet answered
    mutable std::mutex lastFixMutex_;
    std::optional<Position> lastFix_;
};

std::unique_ptr<QtLocationService> QtLocationService::createDefault() {
    return std::make_unique<QtLocationService>(
        std::unique_ptr<QGeoPositionInfoSource>(QGeoPositionInfoSource::createDefaultSource(nullptr)));
}

QtLocationService::QtLocationService(std::unique_ptr<QGeoPositionInfoSource> source)
    : backend_(std::make_unique<Backend>(std::move(source))) {}

QtLocationService::~QtLocationService() = default;

void QtLocationService::setDesiredAccuracy(double metres) {
    backend_->desiredAccuracy = metres;
}

std::future<std::optional<Position>> QtLocationService::lastKnownPosition() {
    std::promise<std::optional<Position>> answer;
    answer.set_value(backend_->lastFix());
    return answer.get_future();
}

bool QtLocationService::isAvailable() {
    return backend_->hasSource() && backend_->hasMethods;
}

bool QtLocationService::isEnabled() {
    return isAvailable() && !backend_->refused;
}

std::future<std::optional<Position>> QtLocationService::requestFix(std::chrono::milliseconds timeout,
                                                                   bool includeHeading) {
    return backend_->requestFix(timeout, includeHeading);
}

void QtLocationService::shutDown() {
    backend_->shutDown();
}

} // namespace location
