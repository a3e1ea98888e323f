#pragma once

#include <atomic>
#include <memory>

namespace engine {

// A read-only view of a cancellation source. It shares the source's state, so it stays valid
// (and cancelled, if it was) after the source is gone. A default token is never cancelled.
class CancellationToken {
  public:
    CancellationToken() = default;
    bool IsCancelled() const { return state_ && state_->load(); }

  private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> state)
        : state_(std::move(state)) {}

    std::shared_ptr<const std::atomic<bool>> state_;
};

// Created with its owner and never replaced: once cancelled it stays cancelled, and every wait
// observing it ends its step.
class CancellationSource {
  public:
    CancellationSource() = default;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    void Cancel() { state_->store(true); }
    bool IsCancelled() const { return state_->load(); }
    CancellationToken Token() const { return CancellationToken(state_); }

  private:
    std::shared_ptr<std::atomic<bool>> state_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace engine
