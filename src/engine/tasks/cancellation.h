#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

// A read-only view of a cancellation source. It shares the source's state, so it stays valid
// (and cancelled, if it was) after the source is gone. A default token is never cancelled.
class CancellationToken {
  public:
    CancellationToken() = default;
    bool IsCancelled() const { return state_ && state_->IsCancelled(); }

  private:
    friend class CancellationSource;
    struct State {
        std::atomic<bool> cancelled{false};
        // A source made under another is cancelled with it.
        std::shared_ptr<const State> parent;

        bool IsCancelled() const { return cancelled.load() || (parent && parent->IsCancelled()); }
    };
    explicit CancellationToken(std::shared_ptr<const State> state) : state_(std::move(state)) {}

    std::shared_ptr<const State> state_;
};

// Created with its owner and never replaced: once cancelled it stays cancelled, and every wait
// observing it ends its step. A source made under a parent token is also cancelled whenever the
// parent is, so one part of a screen's work can be ended alone or with the whole screen.
class CancellationSource {
  public:
    CancellationSource() = default;
    explicit CancellationSource(const CancellationToken& parent) { state_->parent = parent.state_; }
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    void Cancel() {
        state_->cancelled.store(true);
        CancelCount().fetch_add(1);
    }
    bool IsCancelled() const { return state_->IsCancelled(); }
    CancellationToken Token() const { return CancellationToken(state_); }

    // Counts the Cancel calls of every source: while it stays the same, no token that was not
    // cancelled has become so (a scheduler need not look through its waiting steps again).
    static std::uint64_t CancelCalls() { return CancelCount().load(); }

  private:
    static std::atomic<std::uint64_t>& CancelCount() {
        static std::atomic<std::uint64_t> count{0};
        return count;
    }

    std::shared_ptr<CancellationToken::State> state_ = std::make_shared<CancellationToken::State>();
};

}  // namespace engine
