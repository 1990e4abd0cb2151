#pragma once
// A routine run as a background task on a worker thread, and continuations that follow it.
//
// Guarantees:
// - Run() returns at once; the routine runs later on a worker thread, never on the calling thread.
// - The task ends when the routine has returned or thrown. An exception thrown by the routine is kept
//   (IsFaulted, Exception) and never escapes onto the worker thread.
// - Each continuation runs exactly once, on a worker thread, after the task has ended, whether the
//   routine completed or threw, also when it is registered after the task ended. Everything the
//   routine wrote is visible to it.
// Not guaranteed: which worker thread, or the order of several continuations of one task.
//
// Worker threads belong to a process-wide pool that grows when every worker is busy (so a task may
// wait for another task without starving it) and joins its threads at exit.

#include <exception>
#include <functional>
#include <memory>

namespace task {

class Task {
public:
    using Routine = std::function<void()>;
    using Continuation = std::function<void(const Task&)>;

    // Any thread.
    static Task Run(Routine routine);

    // Any thread. An exception thrown by the continuation is swallowed: nobody is left to receive it.
    void ContinueWith(Continuation continuation) const;

    // Any thread.
    bool IsCompleted() const; // ended, completed or faulted
    bool IsFaulted() const;   // ended by an exception
    std::exception_ptr Exception() const;

private:
    struct State;
    explicit Task(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

} // namespace task
