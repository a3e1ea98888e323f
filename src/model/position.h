#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorlin {

// A seat at the table: top is the computer opponent, bottom the user.
enum class Position : std::int32_t { top, bottom };

constexpr std::string_view ToString(Position position) {
    switch (position) {
        case Position::top:
            return "top";
        case Position::bottom:
            return "bottom";
    }
    return {};
}

// Case-sensitive parse of a member name.
constexpr std::optional<Position> ParsePosition(std::string_view name) {
    if (name == "top") return Position::top;
    if (name == "bottom") return Position::bottom;
    return std::nullopt;
}

}  // namespace vorlin
