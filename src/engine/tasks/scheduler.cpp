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

void EndStep(std::coroutine_handle<> owner) {
    Log::Info("A timed step was cancelled.");
    owner.destroy();
}

// Removes the cancelled steps of the map and answers their owners, to be ended afterwards (ending
// one may post again).
template <class Map>
void TakeCancelled(Map& entries, std::vector<std::coroutine_handle<>>& owners) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.step && it->second.token.IsCancelled()) {
            owners.push_back(it->second.owner);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace

Scheduler::~Scheduler() {
    assert(!draining_);
    // Destroying a step's frame or a work item may post again; repeat until nothing is left.
    while (!entries_.empty() || !parked_.empty()) {
        std::map<Key, Entry> pending;
        pending.swap(entries_);
        std::map<ParkId, Entry> parked;
        parked.swap(parked_);
        for (auto& [key, entry] : pending) {
            if (entry.owner) entry.owner.destroy();
        }
        for (auto& [id, entry] : parked) entry.owner.destroy();
    }
}

void Scheduler::PostAt(std::int64_t dueMs, std::function<void()> work) {
    entries_.emplace(Key{dueMs, nextOrder_++}, Entry{std::move(work), {}, {}, {}});
}

void Scheduler::ResumeAt(std::int64_t dueMs, std::coroutine_handle<> step, CancellationToken token,
                         std::coroutine_handle<> owner) {
    entries_.emplace(Key{dueMs, nextOrder_++},
                     Entry{{}, step, std::move(token), owner ? owner : step});
}

Scheduler::ParkId Scheduler::Park(std::coroutine_handle<> step, CancellationToken token,
                                  std::coroutine_handle<> owner) {
    const ParkId id = nextOrder_++;
    parked_.emplace(id, Entry{{}, step, std::move(token), owner ? owner : step});
    return id;
}

bool Scheduler::Unpark(ParkId id) {
    return parked_.erase(id) > 0;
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
    // Only a step added since the last look, or one whose source was cancelled since, can have
    // to end: a frame in which neither happened looks at none.
    const std::uint64_t cancels = CancellationSource::CancelCalls();
    if (lookedAtOrder_ == nextOrder_ && lookedAtCancels_ == cancels) return;
    lookedAtOrder_ = nextOrder_;
    lookedAtCancels_ = cancels;
    std::vector<std::coroutine_handle<>> cancelled;
    TakeCancelled(entries_, cancelled);
    TakeCancelled(parked_, cancelled);
    for (std::coroutine_handle<> owner : cancelled) EndStep(owner);
}

void Scheduler::Run(Entry& entry) {
    if (entry.step) {
        // An earlier entry of this drain may have cancelled the step's source.
        if (entry.token.IsCancelled()) {
            EndStep(entry.owner);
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
