#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Milliseconds on a monotonic timeline. The app reads the real one; tests drive a virtual one
// so that a whole match of real-time pacing runs in milliseconds.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMs() const = 0;
};

class RealClock final : public Clock {
  public:
    std::int64_t NowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start_)
            .count();
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class VirtualClock final : public Clock {
  public:
    std::int64_t NowMs() const override { return now_; }
    void Set(std::int64_t nowMs) { now_ = nowMs; }
    void Advance(std::int64_t ms) { now_ += ms; }

  private:
    std::int64_t now_ = 0;
};

}  // namespace engine
