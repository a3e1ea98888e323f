#pragma once

#include <algorithm>

#include "engine/ui/element.h"

namespace vorlin::test {

// Where an element lies on the screen, in screen units with y upwards. A tilted element is
// bounded by its larger half on both axes, which holds at any angle up to a quarter turn.
struct ScreenBox {
    float left, bottom, right, top;
};

inline ScreenBox BoxOnScreen(const engine::Element& element) {
    const engine::Vec2 c = element.GetScreenPosition();
    const engine::Vec2 half = element.GetScreenSize() * 0.5f;
    const float reach = element.Rotation() != 0 ? std::max(half.x, half.y) : 0;
    const float x = std::max(half.x, reach);
    const float y = std::max(half.y, reach);
    return {c.x - x, c.y - y, c.x + x, c.y + y};
}

}  // namespace vorlin::test
