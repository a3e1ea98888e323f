#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Other threads (database replies, advertising events) hand work to the main thread here; the
// frame loop drains it once per frame.
class MainThreadQueue {
  public:
    // Safe from any thread.
    void Post(std::function<void()> work);
    // Main thread: runs, in posting order, what was posted before the call; work posted while
    // draining waits for the next drain. A failing item is logged and the rest still run.
    // Returns the number of items run.
    std::size_t Drain();
    bool IsEmpty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    // Whether pending_ holds work, readable without the lock (asked several times a frame).
    std::atomic<bool> hasWork_{false};
};

}  // namespace engine
