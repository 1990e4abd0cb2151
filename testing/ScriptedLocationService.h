#pragma once
// A location service for tests, answering from a script: the last known position, availability,
// enablement, the fix (at once, or after a delay from a worker thread; nothing if the delay passes
// the fix's time-out, or at once on a shut-down), and a failure to raise on one chosen operation, either
// thrown by the call or carried by its answer. Like the real service it remembers a fix as the last known
// position. It records every call in order, the desired accuracies set and the fixes asked for. Any thread;
// it locks internally.

#include "platform/location/LocationService.h"
#include "platform/location/PendingFixes.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace location {

class ScriptedLocationService final : public LocationService {
public:
    enum class Call { SetDesiredAccuracy, LastKnownPosition, IsAvailable, IsEnabled, RequestFix };

    struct Script {
        std::optional<Position> lastKnown;
        bool available = true;
        bool enabled = true;
        std::optional<Position> fix;
        std::chrono::milliseconds fixDelay{0};
        std::optional<Call> raiseOn; // this operation fails with std::runtime_error(failureMessage)
        bool raiseInAnswer = false;  // the failure comes through the answer's future, not the call
        std::string failureMessage = "location service failed";
    };

    struct FixRequest {
        std::chrono::milliseconds timeout;
        bool includeHeading;
    };

    ScriptedLocationService(); // the default script: available, enabled, no position
    explicit ScriptedLocationService(Script script);

    void setScript(Script script);

    void setDesiredAccuracy(double metres) override;
    std::future<std::optional<Position>> lastKnownPosition() override;
    bool isAvailable() override;
    bool isEnabled() override;
    std::future<std::optional<Position>> requestFix(std::chrono::milliseconds timeout,
                                                    bool includeHeading) override;
    void shutDown() override;

    std::vector<Call> calls() const;
    std::vector<double> desiredAccuracies() const;
    std::vector<FixRequest> fixRequests() const;

private:
    // Records the call; throws when the script says this call raises.
    void enter(Call call);
    // The failure this call's answer carries, if the script says so.
    std::optional<std::string> failureInAnswer(Call call) const;

    mutable std::mutex mutex_;
    Script script_;
    std::vector<Call> calls_;
    std::vector<double> desiredAccuracies_;
    std::vector<FixRequest> fixRequests_;
    // Shared with the workers that answer delayed fixes, which may outlive the service.
    std::shared_ptr<PendingFixes> pending_ = std::make_shared<PendingFixes>();
};

} // namespace location
