#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorlin {

// How well the computer plays: normal is the game's own opponent; strong plays with everything a
// careful player knows; gentle makes a beginner's mistakes.
enum class OpponentStrength : std::int32_t { normal, strong, gentle };

constexpr std::string_view ToString(OpponentStrength strength) {
    switch (strength) {
        case OpponentStrength::normal:
            return "normal";
        case OpponentStrength::strong:
            return "strong";
        case OpponentStrength::gentle:
            return "gentle";
    }
    return {};
}

// Case-sensitive parse of a member name.
constexpr std::optional<OpponentStrength> ParseOpponentStrength(std::string_view name) {
    if (name == "normal") return OpponentStrength::normal;
    if (name == "strong") return OpponentStrength::strong;
    if (name == "gentle") return OpponentStrength::gentle;
    return std::nullopt;
}

// The menu's order: normal, strong, gentle, and round again.
constexpr OpponentStrength NextOpponentStrength(OpponentStrength strength) {
    switch (strength) {
        case OpponentStrength::normal:
            return OpponentStrength::strong;
        case OpponentStrength::strong:
            return OpponentStrength::gentle;
        case OpponentStrength::gentle:
            return OpponentStrength::normal;
    }
    return OpponentStrength::normal;
}

}  // namespace vorlin
