#pragma once

#include <coroutine>
#include <optional>
#include <utility>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

namespace engine {

// Where a timed step waits for an event rather than for a time, such as the user's choice of a
// card: `const Card card = co_await touches.Receive(token);`. Send hands the value over and
// resumes the waiting step at once, on the sender's stack, so what the step does next happens
// within the sender's call. While it waits the step is parked on the scheduler: a cancellation
// of its token, or the scheduler's end, ends it like any other pending step. One step waits at a
// time; main thread only.
template <class T>
class Mailbox {
  public:
    explicit Mailbox(Scheduler& scheduler) : scheduler_(scheduler) {}
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    class Receiving {
      public:
        Receiving(Mailbox& box, CancellationToken token) : box_(box), token_(std::move(token)) {}
        bool await_ready() const noexcept { return false; }
        template <StepPromise Promise>
        void await_suspend(std::coroutine_handle<Promise> step) {
            std::coroutine_handle<> owner = step.promise().RootFrame();
            if (token_.IsCancelled()) {
                owner.destroy();  // this awaiter lived in the chain: touch nothing after this
                return;
            }
            box_.waiting_ = Waiting{step, box_.scheduler_.Park(step, token_, owner), owner, token_};
        }
        T await_resume() { return *std::exchange(box_.delivered_, std::nullopt); }

      private:
        Mailbox& box_;
        CancellationToken token_;
    };

    Receiving Receive(CancellationToken token) { return Receiving(*this, std::move(token)); }

    // Whether a step waits that is not cancelled.
    bool IsWaiting() const { return waiting_ && !waiting_->token.IsCancelled(); }

    // Resumes the waiting step with the value; false, and nothing happens, when none waits.
    bool Send(T value) {
        if (!waiting_) return false;
        const Waiting waiting = *std::exchange(waiting_, std::nullopt);
        if (!scheduler_.Unpark(waiting.park)) return false;  // ended meanwhile
        if (waiting.token.IsCancelled()) {
            waiting.owner.destroy();
            return false;
        }
        delivered_.emplace(std::move(value));
        waiting.step.resume();
        return true;
    }

  private:
    struct Waiting {
        std::coroutine_handle<> step;
        Scheduler::ParkId park;
        std::coroutine_handle<> owner;
        CancellationToken token;
    };

    Scheduler& scheduler_;
    std::optional<Waiting> waiting_;
    std::optional<T> delivered_;
};

}  // namespace engine
