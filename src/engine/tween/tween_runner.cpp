#include "engine/tween/tween_runner.h"

#include <algorithm>

namespace engine {

void TweenRunner::Add(int delayMs, int durationMs, Easing easing, AliveToken alive,
                      std::function<std::function<void(float)>()> begin) {
    tweens_.push_back({clock_.NowMs() + std::max(delayMs, 0),
                       std::max(durationMs, 0),
                       easing,
                       std::move(alive),
                       std::move(begin),
                       {}});
}

void TweenRunner::MoveTo(std::function<Vec2()> get, std::function<void(Vec2)> set,
                         std::optional<float> x, std::optional<float> y, int delayMs,
                         int durationMs, Easing easing, AliveToken alive) {
    Add(delayMs, durationMs, easing, std::move(alive), [get, set, x, y] {
        const Vec2 from = get();
        const Vec2 to{x.value_or(from.x), y.value_or(from.y)};
        return std::function<void(float)>([set, from, to](float share) {
            set({from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share});
        });
    });
}

void TweenRunner::RotateBy(std::function<float()> get, std::function<void(float)> set, float turns,
                           int delayMs, int durationMs, Easing easing, AliveToken alive) {
    Add(delayMs, durationMs, easing, std::move(alive), [get, set, turns] {
        const float from = get();
        const float by = turns * 360.0f;
        return std::function<void(float)>([set, from, by](float share) { set(from + by * share); });
    });
}

void TweenRunner::Update() {
    const std::int64_t now = clock_.NowMs();
    // Applying may schedule new tweens: walk by index over the tweens present now.
    const std::size_t count = tweens_.size();
    std::vector<bool> finished(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = tweens_[i];
        if (tween.alive.expired()) {
            finished[i] = true;
            continue;
        }
        if (now < tween.startMs) continue;
        if (!tween.apply) tween.apply = tween.begin();
        const float t = tween.durationMs == 0 ? 1.0f
                                              : static_cast<float>(now - tween.startMs) /
                                                    static_cast<float>(tween.durationMs);
        const bool done = t >= 1.0f;
        tweens_[i].apply(done ? 1.0f : Ease(tweens_[i].easing, t));
        finished[i] = done;
    }
    std::size_t index = 0;
    std::erase_if(tweens_, [&](const Tween&) {
        const bool remove = index < count && finished[index];
        ++index;
        return remove;
    });
}

std::optional<std::int64_t> TweenRunner::NextActiveMs() const {
    std::optional<std::int64_t> next;
    for (const Tween& tween : tweens_) {
        const std::int64_t at = std::max(tween.startMs, clock_.NowMs());
        if (!next || at < *next) next = at;
    }
    return next;
}

}  // namespace engine
