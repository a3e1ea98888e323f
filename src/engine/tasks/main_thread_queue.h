#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Other threads (database replies, advertising events) hand work to the main thread here;
// the frame loop drains it once per frame.
class MainThreadQueue {
  public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }

    // Runs what was posted before the call; work posted meanwhile waits for the next drain.
    void Drain() {
        std::vector<std::function<void()>> ready;
        {
            std::lock_guard lock(mutex_);
            ready.swap(pending_);
        }
        for (auto& work : ready) work();
    }

    bool IsEmpty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
