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
    // A setter that schedules during Update must not move the tween being stepped.
    const bool owned = std::visit([](const auto& move) { return HasOwner(move.target); }, motion);
    std::weak_ptr<const void> owner =
        std::visit([](const auto& move) { return move.target.owner; }, motion);
    Tweens& into = updating_ ? added_ : tweens_;
    into.push_back(std::make_unique<Tween>(Tween{clock_.NowMs() + timing.delayMs, timing, false,
                                                 owned, std::move(owner), std::move(motion)}));
}

bool TweenRunner::IsGone(const Tween& tween) {
    return tween.owned && tween.owner.expired();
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
        // A move on both axes writes both: the value is read only for its start.
        const bool keepsAnAxis = !move->toX || !move->toY;
        Vec2 value = starting || keepsAnAxis ? move->target.get() : Vec2{};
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
    if (updating_) return;
    const std::int64_t now = clock_.NowMs();
    const std::uint64_t generation = generation_;
    updating_ = true;
    // Steps in place, keeping the tweens that go on at the front in their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        const bool goesOn = Step(*tweens_[i], now);
        if (generation_ != generation) break;  // a setter cancelled everything
        if (!goesOn) continue;
        if (kept != i) tweens_[kept] = std::move(tweens_[i]);
        ++kept;
    }
    updating_ = false;
    if (generation_ != generation) {
        // The cancelled tweens were kept alive until no setter of theirs was running.
        cancelled_.clear();
    } else {
        tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(kept), tweens_.end());
    }
    // Tweens scheduled by a setter during this pass come after the older ones.
    std::move(added_.begin(), added_.end(), std::back_inserter(tweens_));
    added_.clear();
}

void TweenRunner::CancelAll() {
    ++generation_;
    added_.clear();
    if (updating_) {
        // A setter is running inside one of them: they move away whole, without moving any
        // tween, and are freed once the pass ends.
        cancelled_.push_back(std::move(tweens_));
    }
    tweens_.clear();
}

bool TweenRunner::IsIdle() const {
    return RunningCount() == 0;
}

std::size_t TweenRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !IsGone(*t); }));
}

std::optional<std::int64_t> TweenRunner::NextActiveMs() const {
    const std::int64_t now = clock_.NowMs();
    std::optional<std::int64_t> next;
    for (const auto& tween : tweens_) {
        if (IsGone(*tween)) continue;
        const std::int64_t due = std::max(tween->startMs, now);
        if (!next || due < *next) next = due;
        if (due == now) break;  // one moving now: none is sooner
    }
    return next;
}

}  // namespace engine
