#pragma once

#include <coroutine>
#include <utility>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"

namespace engine {

// A timed step: a coroutine that runs at once up to its first wait, is not awaited, and frees
// itself when it ends. It waits only through WaitFor (or awaits an Async that does). A failure
// ends it where it is and goes to the log; steps it started before keep running.
//
// The frame outlives the call that started it, so a step must not be a capturing lambda: use
// a member function (the object must outlive the scheduler's pending steps) or a free function
// taking its arguments by value.
struct Task {
    struct promise_type {
        Task get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        // The frame whose destruction ends the step and everything it awaits.
        std::coroutine_handle<> RootFrame() noexcept {
            return std::coroutine_handle<promise_type>::from_promise(*this);
        }
    };
};

// A coroutine whose promise can name the outermost frame of its chain (Task, Async).
template <class Promise>
concept StepPromise = requires(Promise& promise) {
    { promise.RootFrame() } -> std::convertible_to<std::coroutine_handle<>>;
};

// co_await WaitFor(...): continues ms later on the scheduler. A wait of 0 (or less) continues
// at once without giving up the thread. A wait on a cancelled source ends the step at once,
// and a wait whose source is cancelled meanwhile ends it at the next drain: the rest of the
// step never runs, and the cancellation goes to the log.
class WaitAwaitable {
  public:
    WaitAwaitable(Scheduler& scheduler, CancellationToken token, int ms)
        : scheduler_(scheduler), token_(std::move(token)), ms_(ms) {}

    bool await_ready() const noexcept { return ms_ <= 0 && !token_.IsCancelled(); }
    template <StepPromise Promise>
    void await_suspend(std::coroutine_handle<Promise> step) {
        Suspend(step, step.promise().RootFrame());
    }
    void await_resume() const noexcept {}

  private:
    void Suspend(std::coroutine_handle<> step, std::coroutine_handle<> owner);

    Scheduler& scheduler_;
    CancellationToken token_;
    int ms_;
};

inline WaitAwaitable WaitFor(Scheduler& scheduler, const CancellationSource& source, int ms) {
    return WaitAwaitable(scheduler, source.Token(), ms);
}

// What a screen hands to its steps: its scheduler and the token their waits observe. It holds
// the token, not the source, so a step may outlive a source that was replaced.
struct StepContext {
    StepContext(Scheduler& scheduler, CancellationToken token)
        : scheduler(scheduler), token(std::move(token)) {}
    StepContext(Scheduler& scheduler, const CancellationSource& source)
        : StepContext(scheduler, source.Token()) {}

    Scheduler& scheduler;
    CancellationToken token;

    WaitAwaitable WaitFor(int ms) const { return WaitAwaitable(scheduler, token, ms); }
};

}  // namespace engine
