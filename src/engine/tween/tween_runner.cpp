#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

namespace {

template <typename Value>
bool HasOwner(const TweenTarget<Value>& target) {
    const std::weak_ptr<const void> none;
    return target.owner.owner_before(none) || none.owner_before(target.owner);
}

template <typename Value>
bool IsTargetGone(const TweenTarget<Value>& target) {
    return HasOwner(target) && target.owner.expired();
}

}  // namespace

void TweenRunner::MoveTo(PositionTarget target, std::optional<float> x, std::optional<float> y,
                         TweenTiming timing) {
    if (!x && !y) return;
    Add(timing, Move{std::move(target), x, y, {}});
}

void TweenRunner::RotateBy(AngleTarget target, float turns, TweenTiming timing) {
    Add(timing, Rotate{std::move(target), turns * 360.0f, 0});
}

void TweenRunner::Add(TweenTiming timing, std::variant<Move, Rotate> motion) {
    timing.delayMs = std::max(timing.delayMs, 0);
    timing.durationMs = std::max(timing.durationMs, 0);
    tweens_.push_back({clock_.NowMs() + timing.delayMs, timing, false, std::move(motion)});
}

bool TweenRunner::IsGone(const Tween& tween) {
    return std::visit([](const auto& motion) { return IsTargetGone(motion.target); }, tween.motion);
}

bool TweenRunner::Step(Tween& tween, std::int64_t nowMs) {
    if (IsGone(tween)) return false;
    if (nowMs < tween.startMs) return true;
    const std::int64_t elapsed = nowMs - tween.startMs;
    const bool done = elapsed >= tween.timing.durationMs;
    const float progress =
        done ? 1.0f : static_cast<float>(elapsed) / static_cast<float>(tween.timing.durationMs);
    const Easing easing = tween.timing.easing;
    const bool starting = !tween.started;
    tween.started = true;
    if (auto* move = std::get_if<Move>(&tween.motion)) {
        Vec2 value = move->target.get();
        if (starting) move->from = value;
        if (move->toX)
            value.x = done ? *move->toX : Ease(easing, progress, move->from.x, *move->toX);
        if (move->toY)
            value.y = done ? *move->toY : Ease(easing, progress, move->from.y, *move->toY);
        move->target.set(value);
    } else {
        auto& rotate = std::get<Rotate>(tween.motion);
        if (starting) rotate.from = rotate.target.get();
        const float to = rotate.from + rotate.byDegrees;
        rotate.target.set(done ? to : Ease(easing, progress, rotate.from, to));
    }
    return !done;
}

void TweenRunner::Update() {
    const std::int64_t now = clock_.NowMs();
    const std::uint64_t generation = generation_;
    std::vector<Tween> running;
    running.swap(tweens_);
    std::vector<Tween> kept;
    for (Tween& tween : running) {
        const bool goesOn = Step(tween, now);
        if (generation_ != generation) return;  // a setter cancelled everything
        if (goesOn) kept.push_back(std::move(tween));
    }
    // Tweens scheduled by a setter during this pass come after the older ones.
    std::move(tweens_.begin(), tweens_.end(), std::back_inserter(kept));
    tweens_ = std::move(kept);
}

void TweenRunner::CancelAll() {
    tweens_.clear();
    ++generation_;
}

bool TweenRunner::IsIdle() const {
    return RunningCount() == 0;
}

std::size_t TweenRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !IsGone(t); }));
}

std::optional<std::int64_t> TweenRunner::NextActiveMs() const {
    const std::int64_t now = clock_.NowMs();
    std::optional<std::int64_t> next;
    for (const Tween& tween : tweens_) {
        if (IsGone(tween)) continue;
        const std::int64_t due = std::max(tween.startMs, now);
        if (!next || due < *next) next = due;
    }
    return next;
}

}  // namespace engine
