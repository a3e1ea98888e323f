#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/geometry.h"

namespace engine {

// What a button's pointer look does to the pictures of the button and of what it holds: held
// down they darken, under a mouse they light up. Every button gets it, with no scene changes.
struct ButtonLook {
    PointerLook look = PointerLook::normal;
    // How far the button and its contents rise, in window pixels (0 unless hovered or pressed).
    float liftPixels = 0;
};

// The look a button passes down to its contents; others pass on what they got.
ButtonLook LookBelow(const Button* button, float pixelsPerUnit, ButtonLook fromAbove);

// The tint to draw a picture with: a pressed button's is darker, the others' unchanged.
Color TintFor(Color tint, PointerLook look);

// A hovered picture is drawn a second time, added to itself at this opacity, which lightens its
// colours in proportion and leaves white white; 0 for the other looks.
std::uint8_t HighlightAlpha(Color tint, PointerLook look);

// A plain rectangle (no picture) of a hovered button is filled a little toward white instead.
Color FillFor(Color tint, PointerLook look);

}  // namespace engine
