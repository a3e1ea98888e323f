#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// An advertising event: handlers attached on the main thread, raised on the provider's delivery
// thread. Handlers must be quick and thread-safe (set a flag); they must not touch the UI, and
// must not destroy the ad that raises them.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    AdEvent& operator+=(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
        return *this;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }

    // Runs the handlers attached so far, in attaching order, outside the lock.
    void Raise(const Args&... args) const {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (const Handler& handler : handlers) handler(args...);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace engine
