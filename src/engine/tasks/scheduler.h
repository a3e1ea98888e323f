#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/clock.h"

namespace engine {

// The main thread's timeline of one screen: work and suspended steps due at given times,
// drained once per frame. Destroying it ends every pending step without running it.
class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    std::int64_t NowMs() const { return clock_.NowMs(); }

    // Runs the work at the first drain at or after dueMs.
    void PostAt(std::int64_t dueMs, std::function<void()> work);
    void Post(std::function<void()> work) { PostAt(NowMs(), std::move(work)); }
    // Resumes a suspended step at dueMs, or ends it there when the source was cancelled.
    void ResumeAt(std::int64_t dueMs, std::coroutine_handle<> step,
                  const CancellationSource& source);

    // Runs everything due by now, earliest first and in posting order among equal times; what
    // becomes due while draining runs in the same drain.
    void RunDue();
    // The due time of the earliest pending entry, for a frame loop that sleeps until then.
    std::optional<std::int64_t> NextDueMs() const;
    bool IsIdle() const { return entries_.empty(); }
    std::size_t PendingCount() const { return entries_.size(); }

  private:
    struct Entry {
        std::int64_t dueMs;
        std::uint64_t order;
        std::function<void()> work;
        std::coroutine_handle<> step;
        const CancellationSource* source;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.dueMs != b.dueMs ? a.dueMs > b.dueMs : a.order > b.order;
        }
    };
    void Run(Entry& entry);

    const Clock& clock_;
    std::uint64_t nextOrder_ = 0;
    std::priority_queue<Entry, std::vector<Entry>, Later> entries_;
};

}  // namespace engine
