#include "engine/tasks/scheduler.h"

#include <cassert>
#include <exception>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace engine {

namespace {
// Work that keeps posting itself for "now" would otherwise never let the frame end.
constexpr int kMaxRunsPerDrain = 100000;

void EndStep(std::coroutine_handle<> step) {
    Log::Info("A timed step was cancelled.");
    step.destroy();
}
}  // namespace

Scheduler::~Scheduler() {
    assert(!draining_);
    // Destroying a step's frame or a work item may post again; repeat until nothing is left.
    while (!entries_.empty()) {
        std::map<Key, Entry> pending;
        pending.swap(entries_);
        for (auto& [key, entry] : pending) {
            if (entry.step) entry.step.destroy();
        }
    }
}

void Scheduler::PostAt(std::int64_t dueMs, std::function<void()> work) {
    entries_.emplace(Key{dueMs, nextOrder_++}, Entry{std::move(work), {}, {}});
}

void Scheduler::ResumeAt(std::int64_t dueMs, std::coroutine_handle<> step,
                         CancellationToken token) {
    entries_.emplace(Key{dueMs, nextOrder_++}, Entry{{}, step, std::move(token)});
}

void Scheduler::RunDue() {
    if (draining_) return;  // work that drains from inside a drain would run out of order
    draining_ = true;
    EndCancelledSteps();
    const std::int64_t now = NowMs();
    int runs = 0;
    while (!entries_.empty() && entries_.begin()->first.first <= now) {
        if (++runs > kMaxRunsPerDrain) {
            Log::Error("The scheduler stopped a drain: work keeps posting itself.");
            break;
        }
        auto node = entries_.extract(entries_.begin());
        Run(node.mapped());
    }
    draining_ = false;
}

void Scheduler::EndCancelledSteps() {
    std::vector<std::coroutine_handle<>> cancelled;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.step && it->second.token.IsCancelled()) {
            cancelled.push_back(it->second.step);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (std::coroutine_handle<> step : cancelled) EndStep(step);
}

void Scheduler::Run(Entry& entry) {
    if (entry.step) {
        // An earlier entry of this drain may have cancelled the step's source.
        if (entry.token.IsCancelled()) {
            EndStep(entry.step);
        } else {
            entry.step.resume();
        }
        return;
    }
    try {
        entry.work();
    } catch (const std::exception& error) {
        Log::Error(std::string("Scheduled work failed: ") + error.what());
    } catch (...) {
        Log::Error("Scheduled work failed.");
    }
}

std::optional<std::int64_t> Scheduler::NextDueMs() const {
    if (entries_.empty()) return std::nullopt;
    return entries_.begin()->first.first;
}

}  // namespace engine
