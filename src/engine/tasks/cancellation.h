#pragma once

#include <atomic>

namespace engine {

// Once cancelled, stays cancelled: every wait observing it ends its step.
class CancellationSource {
  public:
    void Cancel() { cancelled_.store(true); }
    bool IsCancelled() const { return cancelled_.load(); }

  private:
    std::atomic<bool> cancelled_{false};
};

}  // namespace engine
