#pragma once

#include "engine/sdl/viewport.h"

namespace engine {

struct FloatRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    friend bool operator==(FloatRect, FloatRect) = default;
};

// The pixel edge nearest to a fractional position. Renderers truncate a fractional rectangle's
// position and size separately, so two rectangles that share an edge in units can leave a
// one-pixel gap between them; drawing from rounded edges instead makes neighbours meet exactly.
int PixelEdge(float position);

// The rectangle between the rounded edges: a neighbour rounded the same way starts exactly where
// this one ends. The size may be 0.
PixelRect SnapToPixels(FloatRect rect);

}  // namespace engine
