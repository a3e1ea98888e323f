#pragma once

#include <optional>
#include <string_view>

#include "rules/opponent_strength.h"

namespace vorlin {

// The level of a seat in self-play, the tests and the benchmark: one of the menu's, or the first
// strong level, which no menu offers and which stays as it was ("strong-1").
struct SeatLevel {
    OpponentStrength strength = OpponentStrength::normal;
    bool firstStrong = false;

    // Not explicit: every menu level is a seat level.
    constexpr SeatLevel(OpponentStrength menuLevel = OpponentStrength::normal)
        : strength(menuLevel) {}
    static constexpr SeatLevel FirstStrong() {
        SeatLevel level(OpponentStrength::strong);
        level.firstStrong = true;
        return level;
    }
    friend constexpr bool operator==(const SeatLevel&, const SeatLevel&) = default;
};

constexpr std::string_view ToString(const SeatLevel& level) {
    return level.firstStrong ? "strong-1" : ToString(level.strength);
}

constexpr std::optional<SeatLevel> ParseSeatLevel(std::string_view name) {
    if (name == "strong-1") return SeatLevel::FirstStrong();
    if (const auto strength = ParseOpponentStrength(name)) return SeatLevel(*strength);
    return std::nullopt;
}

}  // namespace vorlin
