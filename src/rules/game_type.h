/*
 * Names the two game variants and converts them to and from text; both directions must use the
 * same spellings.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorlin {

enum class GameType : std::int32_t { regular, reverse };

constexpr std::string_view ToString(GameType type) {
    switch (type) {
        case GameType::regular:
            return "regular";
        case GameType::reverse:
            return "reverse";
    }
    // Reached by a value outside the enum; the empty name parses back to nothing.
    return {};
}

// Case-sensitive parse of a member name.
constexpr std::optional<GameType> ParseGameType(std::string_view name) {
    if (name == "regular") return GameType::regular;
    if (name == "reverse") return GameType::reverse;
    return std::nullopt;
}

}  // namespace vorlin
