#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/sdl/pixel_snap.h"

namespace engine {

// A picture whose corners keep their shape when it is stretched: the borders (in the picture's
// pixels) are drawn at a fixed size, the edges stretch along one axis and the middle along both.
// `pixelsPerUnit` says how many of the picture's pixels make one layout unit.
struct NineSlice {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    float pixelsPerUnit = 1;

    friend bool operator==(NineSlice, NineSlice) = default;
};

// Reads "left top right bottom pixelsPerUnit" (numbers separated by blanks), the contents of a
// picture's ".slice" file; absent when malformed.
std::optional<NineSlice> ParseNineSlice(std::string_view text);

// Both rectangles in whole pixels: the source in the picture, the destination in the window.
struct SlicePiece {
    PixelRect source;
    PixelRect destination;
};

// The pieces that draw a picture of the given size into the destination rectangle, where one
// unit is `destinationPixelsPerUnit` pixels. Borders that would not fit the destination are
// scaled down together; empty pieces are left out. The four edges along each axis are rounded
// once and every piece spans from one edge to the next, so the pieces tile the rounded
// destination without a gap or an overlap at any size and position.
std::vector<SlicePiece> SlicePieces(const NineSlice& slice, float sourceWidth, float sourceHeight,
                                    FloatRect destination, float destinationPixelsPerUnit);

}  // namespace engine
