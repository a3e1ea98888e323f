#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/clock.h"

namespace engine {

// The main thread's timeline of one screen: work and suspended timed steps due at given times,
// drained once per frame.
//
// A step whose cancellation token is cancelled is ended (its frame destroyed, its body never
// resumed) at the next drain, whatever its due time. A step may be a chain of coroutines, each
// awaiting the next: the innermost is the one resumed, the outermost (the owner) the one whose
// destruction ends the whole chain. Destroying the scheduler ends every
// pending step the same way and drops pending work without running it; an owner should
// therefore destroy its scheduler before the objects its steps use. The scheduler must not be
// destroyed from inside its own RunDue (screen loads are deferred to the end of the frame).
class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    const Clock& GetClock() const { return clock_; }
    std::int64_t NowMs() const { return clock_.NowMs(); }

    // Runs the work at the first drain at or after dueMs. A failure is logged, not thrown.
    void PostAt(std::int64_t dueMs, std::function<void()> work);
    // Runs the work at the next drain.
    void Post(std::function<void()> work) { PostAt(NowMs(), std::move(work)); }
    // Resumes a suspended step at dueMs, or ends it without resuming once the token is cancelled.
    // owner is the outermost frame of the step's chain (the step itself when it stands alone).
    void ResumeAt(std::int64_t dueMs, std::coroutine_handle<> step, CancellationToken token,
                  std::coroutine_handle<> owner = {});

    // A step waiting for an event rather than a time: it is never due, but it is ended like the
    // others when its token is cancelled or the scheduler goes. Unpark takes it back for the
    // caller to resume; false when it was ended meanwhile.
    using ParkId = std::uint64_t;
    ParkId Park(std::coroutine_handle<> step, CancellationToken token,
                std::coroutine_handle<> owner);
    bool Unpark(ParkId id);

    // Runs everything due by the clock's now, earliest first and in posting order among equal
    // times. What is posted during the drain and already due runs in the same drain, up to a
    // bound that stops work which keeps re-posting itself from hanging the frame.
    void RunDue();
    // The due time of the earliest pending entry, for a frame loop that sleeps until then.
    std::optional<std::int64_t> NextDueMs() const;
    bool IsIdle() const { return entries_.empty() && parked_.empty(); }

  private:
    struct Entry {
        std::function<void()> work;
        std::coroutine_handle<> step;
        CancellationToken token;
        std::coroutine_handle<> owner;
    };
    // Due time, then posting order.
    using Key = std::pair<std::int64_t, std::uint64_t>;

    void EndCancelledSteps();
    static void Run(Entry& entry);

    const Clock& clock_;
    std::uint64_t nextOrder_ = 0;
    // What the last look for cancelled steps had seen: the steps added and the Cancel calls.
    std::optional<std::uint64_t> lookedAtOrder_;
    std::uint64_t lookedAtCancels_ = 0;
    bool draining_ = false;
    std::map<Key, Entry> entries_;
    std::map<ParkId, Entry> parked_;
};

}  // namespace engine
