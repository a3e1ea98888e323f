#pragma once

#include "engine/ui/geometry.h"

namespace engine {

// A rectangle of window pixels, origin at the top-left, y down (SDL's convention).
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    friend bool operator==(PixelRect, PixelRect) = default;
};

// Drawable pixels (top-left origin) to the app's screen pixels: relative to the viewport (the
// part of the drawable the screen is drawn in), origin at its bottom-left, y up. Points outside
// the viewport map outside 0..size.
Vec2 DrawableToScreen(PixelRect viewport, Vec2 drawable);
// The inverse: the app's screen pixels to drawable pixels.
Vec2 ScreenToDrawable(PixelRect viewport, Vec2 screen);

}  // namespace engine
