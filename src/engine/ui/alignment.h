#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Where content sits inside a rectangle: children in a layout container, text in a label.
enum class Alignment {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight,
};

std::string_view ToString(Alignment alignment);
std::optional<Alignment> ParseAlignment(std::string_view name);

// 0 for left, 0.5 for centre, 1 for right: the share of the free width left of the content.
// Inline: positions ask for them at every frame.
inline float HorizontalFactor(Alignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}
// 0 for upper, 0.5 for middle, 1 for lower: the share of the free height above the content.
inline float VerticalFactor(Alignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

}  // namespace engine
