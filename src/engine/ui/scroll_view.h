#pragma once

#include <string>

#include "engine/ui/geometry.h"

namespace engine {

// The element is the viewport; its child named `content` moves inside it. Clipping the content
// to the viewport is the renderer's (hit-testing clips too).
struct ScrollView {
    std::string content;
    // (0, 1) shows the content's left and top edges; (1, 0) its right and bottom edges.
    Vec2 normalizedPosition{0, 1};
    bool horizontal = false;
    bool vertical = true;
    // A child (not the content) drawn as the vertical scroll bar's thumb: its height shows how
    // much of the content is in view and its place where; it shrinks to nothing when all of it
    // is. Empty: none.
    std::string indicator{};
};

// The thumb's centre (relative to the viewport's centre) and height, on the vertical axis.
struct IndicatorPlacement {
    float centreY = 0;
    float height = 0;
};
IndicatorPlacement PlaceScrollIndicator(const ScrollView& view, Vec2 viewportSize,
                                        Vec2 contentSize);

// The content's centre relative to the viewport's centre for the scroll position. An axis
// that does not scroll keeps `current`; content smaller than the viewport sits at its top/left.
Vec2 ScrollContentPosition(const ScrollView& view, Vec2 viewportSize, Vec2 contentSize,
                           Vec2 current);

// The normalised position after dragging the content by `delta` units (y up); clamped to 0..1.
Vec2 ScrolledPosition(const ScrollView& view, Vec2 viewportSize, Vec2 contentSize, Vec2 delta);

}  // namespace engine
