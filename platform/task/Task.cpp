/*
 * Runs a routine on a pooled worker and hands its end to continuations. Every copy of a Task
 * shares one State, and the posted job holds its own copy, so the state outlives the caller's
 * handles. The mutex orders the end against ContinueWith: each continuation is either queued
 * before the end and run by the ending job, or posted afresh after it.
 */
#include "platform/task/Task.h"

#include "platform/task/WorkerPool.h"

#include <mutex>
#include <utility>
#include <vector>

namespace task {

// Guarded by mutex; ended and exception are set once, together, and continuations is emptied at
// that same moment.
struct Task::State {
    std::mutex mutex;
    bool ended = false;
    std::exception_ptr exception;
    std::vector<Continuation> continuations;
};

namespace {

// Worker thread. Continuations must not take the worker down with them.
void runContinuation(const Task::Continuation& continuation, const Task& task) {
    try {
        continuation(task);
    } catch (...) {
    }
}

} // namespace

Task::Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

Task Task::Run(Routine routine) {
    Task task(std::make_shared<State>());
    WorkerPool::post([task, routine = std::move(routine)] {
        std::exception_ptr exception;
        try {
            routine();
        } catch (...) {
            exception = std::current_exception();
        }
        std::vector<Continuation> waiting;
        {
            std::lock_guard lock(task.state_->mutex);
            task.state_->ended = true;
            task.state_->exception = exception;
            // Taking the list under the same lock that sets ended means a continuation can never
            // be queued after this swap and left unrun.
            waiting.swap(task.state_->continuations);
        }
        // Runs outside the lock, so a continuation may query this task without blocking on its
        // non-recursive mutex.
        for (const auto& continuation : waiting)
            runContinuation(continuation, task);
    });
    return task;
}

void Task::ContinueWith(Continuation continuation) const {
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->ended) {
            state_->continuations.push_back(std::move(continuation));
            return;
        }
    }
    // Already ended: the continuation still runs on a worker, never on the registering thread.
    WorkerPool::post(
        [task = *this, continuation = std::move(continuation)] { runContinuation(continuation, task); });
}

bool Task::IsCompleted() const {
    std::lock_guard lock(state_->mutex);
    return state_->ended;
}

bool Task::IsFaulted() const {
    std::lock_guard lock(state_->mutex);
    return state_->exception != nullptr;
}

std::exception_ptr Task::Exception() const {
    std::lock_guard lock(state_->mutex);
    return state_->exception;
}

} // namespace task
