/*
 * Cuts a stretchable picture into up to nine source and destination rectangles, and reads the
 * border sizes from text. Each axis is handled alone: borders are first limited to the picture,
 * then scaled to the destination, and InnerEdges turns them into four rounded edges. SlicePieces
 * pairs the column and row edges of picture and destination, so a piece and its neighbour share
 * the very same edge value.
 */
#include "engine/sdl/nine_slice.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

namespace engine {

namespace {

using Edges = std::array<int, 4>;

// The outer edges rounded, then the borders' widths rounded inward from them: every button of a
// size gets the same corners wherever it stands. Never decreasing, so no piece has a negative
// extent.
Edges InnerEdges(float from, float to, float startBorder, float endBorder) {
    const int start = PixelEdge(from);
    const int end = std::max(start, PixelEdge(to));
    // From 10.4 to 50.6 with borders of 8, the edges are 10, 18, 43 and 51. When both borders do
    // not fit after rounding, the start border keeps its width and the end border gives way.
    const int innerStart = std::min(end, start + PixelEdge(startBorder));
    const int innerEnd = std::clamp(end - PixelEdge(endBorder), innerStart, end);
    return {start, innerStart, innerEnd, end};
}

PixelRect Between(const Edges& columns, const Edges& rows, int column, int row) {
    const auto c = static_cast<std::size_t>(column);
    const auto r = static_cast<std::size_t>(row);
    return {columns[c], rows[r], columns[c + 1] - columns[c], rows[r + 1] - rows[r]};
}

}  // namespace

std::optional<NineSlice> ParseNineSlice(std::string_view text) {
    std::istringstream in{std::string(text)};
    NineSlice slice;
    if (!(in >> slice.left >> slice.top >> slice.right >> slice.bottom >> slice.pixelsPerUnit)) {
        return std::nullopt;
    }
    // Anything but blanks after the fifth number makes the whole text malformed.
    std::string rest;
    if (in >> rest) return std::nullopt;
    const bool valid = slice.left >= 0 && slice.top >= 0 && slice.right >= 0 && slice.bottom >= 0 &&
                       slice.pixelsPerUnit > 0;
    return valid ? std::optional(slice) : std::nullopt;
}

std::vector<SlicePiece> SlicePieces(const NineSlice& slice, float sourceWidth, float sourceHeight,
                                    FloatRect destination, float destinationPixelsPerUnit) {
    // The left and top borders are served first: borders of 30 and 30 in a picture 40 wide become
    // 30 and 10.
    const float left = std::min(slice.left, sourceWidth);
    const float right = std::min(slice.right, sourceWidth - left);
    const float top = std::min(slice.top, sourceHeight);
    const float bottom = std::min(slice.bottom, sourceHeight - top);

    float scale = destinationPixelsPerUnit / slice.pixelsPerUnit;
    // One scale serves both axes, so corners keep their proportions. Borders of 20 and 20 at scale
    // 2 need 80 pixels; in a destination 60 wide the scale drops to 1.5 and each takes 30. The
    // test for a positive sum also avoids dividing by zero.
    if (left + right > 0) scale = std::min(scale, destination.w / (left + right));
    if (top + bottom > 0) scale = std::min(scale, destination.h / (top + bottom));
    // A destination of negative size would turn the scale negative; at 0 the borders vanish and
    // the empty pieces are skipped below.
    scale = std::max(scale, 0.0f);

    const Edges sourceColumns = InnerEdges(0, sourceWidth, left, right);
    const Edges sourceRows = InnerEdges(0, sourceHeight, top, bottom);
    const Edges columns =
        InnerEdges(destination.x, destination.x + destination.w, left * scale, right * scale);
    const Edges rows =
        InnerEdges(destination.y, destination.y + destination.h, top * scale, bottom * scale);

    std::vector<SlicePiece> pieces;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const PixelRect source = Between(sourceColumns, sourceRows, column, row);
            const PixelRect dest = Between(columns, rows, column, row);
            if (source.w <= 0 || source.h <= 0 || dest.w <= 0 || dest.h <= 0) continue;
            pieces.push_back({source, dest});
        }
    }
    return pieces;
}

}  // namespace engine
