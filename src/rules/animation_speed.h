#pragma once

#include <optional>
#include <string_view>

namespace vorlin {

// How fast a match plays out. Fast shortens every delay and every card flight of a match by the
// same factor, 2.5, so that the first move of a game comes after about three seconds instead of
// eight. Every pacing value is a multiple of 5 ms, so that fast times add up exactly as the
// normal ones do. The online game keeps the normal pace: its waits are the players' own time.
enum class AnimationSpeed { normal, fast };

// The pace's stored name.
constexpr std::string_view ToString(AnimationSpeed speed) {
    return speed == AnimationSpeed::fast ? "fast" : "normal";
}

// Case-sensitive parse of a stored name.
constexpr std::optional<AnimationSpeed> ParseAnimationSpeed(std::string_view name) {
    if (name == "normal") return AnimationSpeed::normal;
    if (name == "fast") return AnimationSpeed::fast;
    return std::nullopt;
}

constexpr int Paced(int ms, AnimationSpeed speed) {
    return speed == AnimationSpeed::fast ? ms * 2 / 5 : ms;
}

}  // namespace vorlin
