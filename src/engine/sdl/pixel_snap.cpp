/*
 * Rounds positions to the nearest whole pixel, halves away from zero, and builds rectangles from
 * the rounded edges.
 */
#include "engine/sdl/pixel_snap.h"

#include <cmath>

namespace engine {

int PixelEdge(float position) {
    return static_cast<int>(std::lround(position));
}

PixelRect SnapToPixels(FloatRect rect) {
    const int left = PixelEdge(rect.x);
    const int top = PixelEdge(rect.y);
    // The far edge is rounded, not the size: x 0.4 with width 1.2 spans 0 to 2, though 1.2 alone
    // rounds to 1.
    return {left, top, PixelEdge(rect.x + rect.w) - left, PixelEdge(rect.y + rect.h) - top};
}

}  // namespace engine
