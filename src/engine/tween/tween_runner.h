#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/tasks/clock.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_target.h"

namespace engine {

struct TweenTiming {
    int delayMs = 0;
    int durationMs = 0;
    Easing easing = Easing::linear;
};

// The tweens of one screen, each played once. Scheduling returns at once; the frame loop
// calls Update, which writes every running tween's value for the clock's now. A tween reads
// its start value when its delay is over, as the motion starts, so tweens queued one after
// another on the same target chain up; it writes its end value exactly when it ends.
class TweenRunner {
  public:
    explicit TweenRunner(const Clock& clock) : clock_(clock) {}
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Moves the target to x and/or y; an absent coordinate is left as it is at each frame, so
    // an x-only and a y-only move on one target combine.
    void MoveTo(PositionTarget target, std::optional<float> x, std::optional<float> y,
                TweenTiming timing);
    // Turns the target by turns × 360 degrees from the angle it has when the motion starts.
    void RotateBy(AngleTarget target, float turns, TweenTiming timing);

    void Update();
    // Drops every tween (the screen is going); nothing is written after this.
    void CancelAll();
    // True when no tween with a live target is waiting or running.
    bool IsIdle() const;
    std::size_t RunningCount() const;
    // When Update next has something to write, for a frame loop that sleeps: now while a tween
    // is moving, the end of the earliest delay otherwise, nothing when idle.
    std::optional<std::int64_t> NextActiveMs() const;

  private:
    struct Move {
        PositionTarget target;
        std::optional<float> toX;
        std::optional<float> toY;
        Vec2 from{};
    };
    struct Rotate {
        AngleTarget target;
        float byDegrees = 0;
        float from = 0;
    };
    struct Tween {
        std::int64_t startMs = 0;  // when the delay is over
        TweenTiming timing;
        bool started = false;
        bool owned = false;               // the target has an owner whose end drops the tween
        std::weak_ptr<const void> owner;  // the target's, at hand for the checks of every frame
        std::variant<Move, Rotate> motion;
    };
    // Each tween stays where it was made while the list around it changes.
    using Tweens = std::vector<std::unique_ptr<Tween>>;

    static bool IsGone(const Tween& tween);
    // Writes the tween's value at nowMs; false once it is over or its target is gone.
    static bool Step(Tween& tween, std::int64_t nowMs);
    void Add(TweenTiming timing, std::variant<Move, Rotate> motion);

    const Clock& clock_;
    Tweens tweens_;
    Tweens added_;                   // scheduled by a setter while Update runs
    std::vector<Tweens> cancelled_;  // cancelled while Update runs, freed after it
    bool updating_ = false;
    std::uint64_t generation_ = 0;  // bumped by CancelAll, which may run inside a setter
};

}  // namespace engine
