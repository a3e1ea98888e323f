#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tasks/clock.h"
#include "engine/tween/easing.h"
#include "engine/ui/geometry.h"

namespace engine {

// Move-to and rotate-by tweens of one screen, scheduled without waiting and advanced by the
// frame loop. A tween reads its start value when its delay is over, like a tween library, and
// is dropped when its target's alive token expires.
class TweenRunner {
  public:
    using AliveToken = std::weak_ptr<const bool>;

    explicit TweenRunner(const Clock& clock) : clock_(clock) {}

    // Moves a position to x and/or y (an absent axis keeps its value).
    void MoveTo(std::function<Vec2()> get, std::function<void(Vec2)> set, std::optional<float> x,
                std::optional<float> y, int delayMs, int durationMs, Easing easing,
                AliveToken alive);
    // Turns an angle in degrees by turns × 360.
    void RotateBy(std::function<float()> get, std::function<void(float)> set, float turns,
                  int delayMs, int durationMs, Easing easing, AliveToken alive);

    // Applies every tween at the clock's time and drops the finished ones.
    void Update();
    bool IsIdle() const { return tweens_.empty(); }
    // When the next tween starts or the running ones need a frame: now while any runs.
    std::optional<std::int64_t> NextActiveMs() const;
    void CancelAll() { tweens_.clear(); }

  private:
    struct Tween {
        std::int64_t startMs;
        std::int64_t durationMs;
        Easing easing;
        AliveToken alive;
        // Called once when the delay is over; returns the applier of eased progress.
        std::function<std::function<void(float)>()> begin;
        std::function<void(float)> apply;
    };
    void Add(int delayMs, int durationMs, Easing easing, AliveToken alive,
             std::function<std::function<void(float)>()> begin);

    const Clock& clock_;
    std::vector<Tween> tweens_;
};

}  // namespace engine
