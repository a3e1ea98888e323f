/*
 * Turns a normalised scroll position into places for the content and the thumb, and a drag back
 * into a normalised position, working only from the arguments and leaving it to the caller to
 * store the result.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

namespace engine {

Vec2 ScrollContentPosition(const ScrollView& view, Vec2 viewportSize, Vec2 contentSize,
                           Vec2 current) {
    Vec2 position = current;
    if (view.horizontal) {
        const float overflow = std::max(0.0f, contentSize.x - viewportSize.x);
        // The first term aligns the left edges. Content 300 wide in a viewport of 100 goes from
        // centre 100 at position 0 to -100 at 1; content 60 wide stays at -20.
        position.x = (contentSize.x - viewportSize.x) / 2 - view.normalizedPosition.x * overflow;
    }
    if (view.vertical) {
        const float overflow = std::max(0.0f, contentSize.y - viewportSize.y);
        position.y =
            (viewportSize.y - contentSize.y) / 2 + (1 - view.normalizedPosition.y) * overflow;
    }
    return position;
}

IndicatorPlacement PlaceScrollIndicator(const ScrollView& view, Vec2 viewportSize,
                                        Vec2 contentSize) {
    if (!view.vertical || contentSize.y <= viewportSize.y || viewportSize.y <= 0) return {};
    // Viewport 100 and content 400 give height 25 and travel 75, so the centre runs from 37.5 at
    // the top to -37.5 at the bottom.
    const float height = viewportSize.y * viewportSize.y / contentSize.y;
    const float travel = viewportSize.y - height;
    return {viewportSize.y / 2 - height / 2 - (1 - view.normalizedPosition.y) * travel, height};
}

Vec2 ScrolledPosition(const ScrollView& view, Vec2 viewportSize, Vec2 contentSize, Vec2 delta) {
    Vec2 position = view.normalizedPosition;
    const float overflowX = contentSize.x - viewportSize.x;
    const float overflowY = contentSize.y - viewportSize.y;
    if (view.horizontal && overflowX > 0) position.x -= delta.x / overflowX;
    if (view.vertical && overflowY > 0) position.y -= delta.y / overflowY;
    return {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
}

}  // namespace engine
