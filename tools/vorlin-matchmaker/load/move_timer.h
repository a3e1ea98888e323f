#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace vorlin::matchmaker {

// Runs work after a delay, on a thread of its own, in the order it falls due: the simulated
// players' thinking before each move, for thousands of games with one thread. Work still due
// when it stops is dropped.
class MoveTimer {
  public:
    using Clock = std::chrono::steady_clock;

    MoveTimer();
    ~MoveTimer();
    MoveTimer(const MoveTimer&) = delete;
    MoveTimer& operator=(const MoveTimer&) = delete;

    void After(Clock::duration delay, std::function<void()> work);
    void Stop();

  private:
    struct Due {
        Clock::time_point at;
        std::uint64_t order;  // of two due at once, the one given first runs first
        std::function<void()> work;
        bool operator>(const Due& other) const {
            return at != other.at ? at > other.at : order > other.order;
        }
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
    std::uint64_t given_ = 0;
    bool stopped_ = false;
    std::thread thread_;  // last: it uses the fields above
};

}  // namespace vorlin::matchmaker
