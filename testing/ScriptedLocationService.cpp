/*
 * Implements the scripted location service. Each operation first records itself through enter(),
 * which may throw the scripted failure, and then answers from the script under the mutex. Answers
 * are futures: answered() and failed() make them ready at once, and for a delayed fix a worker
 * completes one through the shared PendingFixes object.
 */
#include "testing/ScriptedLocationService.h"

#include "platform/task/Task.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

namespace location {
namespace {

using Answer = std::promise<std::optional<Position>>;

// A future that is already ready with the given position, or with nothing.
std::future<std::optional<Position>> answered(std::optional<Position> position) {
    Answer answer;
    answer.set_value(std::move(position));
    return answer.get_future();
}

// A ready future whose get() rethrows std::runtime_error(message).
std::future<std::optional<Position>> failed(const std::string& message) {
    Answer answer;
    answer.set_exception(std::make_exception_ptr(std::runtime_error(message)));
    return answer.get_future();
}

} // namespace

ScriptedLocationService::ScriptedLocationService() = default;

ScriptedLocationService::ScriptedLocationService(Script script) : script_(std::move(script)) {}

void ScriptedLocationService::setScript(Script script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

void ScriptedLocationService::enter(Call call) {
    // Records the call before deciding to throw, so a call that raises still appears in calls().
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    if (script_.raiseOn == call && !script_.raiseInAnswer)
        throw std::runtime_error(script_.failureMessage);
}

std::optional<std::string> ScriptedLocationService::failureInAnswer(Call call) const {
    std::lock_guard lock(mutex_);
    if (script_.raiseOn == call && script_.raiseInAnswer)
        return script_.failureMessage;
    return std::nullopt;
}

void ScriptedLocationService::setDesiredAccuracy(double metres) {
    enter(Call::SetDesiredAccuracy);
    // Locks again only after enter() has released the mutex, because holding a std::mutex across
    // enter(), which locks it too, would deadlock.
    std::lock_guard lock(mutex_);
    desiredAccuracies_.push_back(metres);
}

std::future<std::optional<Position>> ScriptedLocationService::lastKnownPosition() {
    enter(Call::LastKnownPosition);
    if (auto failure = failureInAnswer(Call::LastKnownPosition))
        return failed(*failure);
    std::lock_guard lock(mutex_);
    return answered(script_.lastKnown);
}

bool ScriptedLocationService::isAvailable() {
    enter(Call::IsAvailable);
    std::lock_guard lock(mutex_);
    return script_.available;
}

bool ScriptedLocationService::isEnabled() {
    enter(Call::IsEnabled);
    std::lock_guard lock(mutex_);
    return script_.enabled;
}

std::future<std::optional<Position>> ScriptedLocationService::requestFix(std::chrono::milliseconds timeout,
                                                                         bool includeHeading) {
    enter(Call::RequestFix);
    if (auto failure = failureInAnswer(Call::RequestFix))
        return failed(*failure);
    // A request whose failure comes through the answer has already returned, so it appears in
    // calls() but not in fixRequests().
    std::unique_lock lock(mutex_);
    fixRequests_.push_back({timeout, includeHeading});
    // The fix is given only when it would arrive within the time-out: with fixDelay 200 ms and
    // timeout 100 ms the answer is nothing.
    std::optional<Position> fix = script_.fixDelay <= timeout ? script_.fix : std::nullopt;
    if (fix && !includeHeading)
        fix->heading.reset();
    // The position becomes the last known one at request time, before a delayed answer arrives.
    if (fix)
        script_.lastKnown = fix;
    // With the numbers above, the empty answer comes after 100 ms, the time-out, rather than after
    // 200 ms.
    const auto delay = std::min(script_.fixDelay, timeout);
    // Unlocked before the worker is scheduled, and the worker never takes mutex_.
    lock.unlock();
    if (delay.count() <= 0)
        return answered(std::move(fix));
    // Like a real service, the answer comes later from a thread of the service's choosing; a shut-down
    // answers it with nothing at once.
    PendingFixes::Added added = pending_->add();
    // The worker captures its own copy of the shared pointer, so it can still answer after the
    // service is gone.
    task::Task::Run([pending = pending_, id = added.id, fix = std::move(fix), delay] {
        pending->waitForShutDown(delay);
        pending->answer(id, fix);
    });
    return std::move(added.answer);
}

void ScriptedLocationService::shutDown() {
    pending_->shutDown();
}

std::vector<ScriptedLocationService::Call> ScriptedLocationService::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<double> ScriptedLocationService::desiredAccuracies() const {
    std::lock_guard lock(mutex_);
    return desiredAccuracies_;
}

std::vector<ScriptedLocationService::FixRequest> ScriptedLocationService::fixRequests() const {
    std::lock_guard lock(mutex_);
    return fixRequests_;
}

} // namespace location
