#pragma once

#include <coroutine>
#include <exception>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"

namespace engine {

// A timed step: a coroutine that starts at once, is not awaited and frees itself when it ends.
// It waits only through WaitFor; a failure ends it where it is and goes to the log.
struct Task {
    struct promise_type {
        Task get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
};

// co_await WaitFor(...): continues after ms on the scheduler. A wait of 0 continues at once;
// a wait on a cancelled source, or one whose source is cancelled meanwhile, ends the step at
// the wait: the rest of the step never runs.
class WaitAwaitable {
  public:
    WaitAwaitable(Scheduler& scheduler, const CancellationSource& source, int ms)
        : scheduler_(scheduler), source_(source), ms_(ms) {}

    bool await_ready() const noexcept { return ms_ <= 0 && !source_.IsCancelled(); }
    void await_suspend(std::coroutine_handle<> step) {
        // A cancelled step is ended at the next drain instead of lingering until its time.
        const int delay = source_.IsCancelled() || ms_ < 0 ? 0 : ms_;
        scheduler_.ResumeAt(scheduler_.NowMs() + delay, step, source_);
    }
    void await_resume() const noexcept {}

  private:
    Scheduler& scheduler_;
    const CancellationSource& source_;
    int ms_;
};

inline WaitAwaitable WaitFor(Scheduler& scheduler, const CancellationSource& source, int ms) {
    return WaitAwaitable(scheduler, source, ms);
}

}  // namespace engine
