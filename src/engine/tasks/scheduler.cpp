#include "engine/tasks/scheduler.h"

#include <exception>
#include <string>

#include "engine/platform/log.h"

namespace engine {

namespace {
// Guards a frame against work that keeps posting itself for "now".
constexpr int kMaxRunsPerDrain = 100000;
}  // namespace

Scheduler::~Scheduler() {
    while (!entries_.empty()) {
        Entry entry = entries_.top();
        entries_.pop();
        if (entry.step) entry.step.destroy();
    }
}

void Scheduler::PostAt(std::int64_t dueMs, std::function<void()> work) {
    entries_.push({dueMs, nextOrder_++, std::move(work), {}, nullptr});
}

void Scheduler::ResumeAt(std::int64_t dueMs, std::coroutine_handle<> step,
                         const CancellationSource& source) {
    entries_.push({dueMs, nextOrder_++, {}, step, &source});
}

void Scheduler::RunDue() {
    const std::int64_t now = NowMs();
    for (int runs = 0; runs < kMaxRunsPerDrain && !entries_.empty(); ++runs) {
        if (entries_.top().dueMs > now) return;
        Entry entry = entries_.top();
        entries_.pop();
        Run(entry);
    }
}

void Scheduler::Run(Entry& entry) {
    if (entry.step) {
        if (entry.source != nullptr && entry.source->IsCancelled()) {
            Log::Info("a timed step ended: its screen was cancelled");
            entry.step.destroy();
        } else {
            entry.step.resume();
        }
        return;
    }
    try {
        entry.work();
    } catch (const std::exception& error) {
        Log::Error(std::string("scheduled work failed: ") + error.what());
    } catch (...) {
        Log::Error("scheduled work failed");
    }
}

std::optional<std::int64_t> Scheduler::NextDueMs() const {
    if (entries_.empty()) return std::nullopt;
    return entries_.top().dueMs;
}

}  // namespace engine
