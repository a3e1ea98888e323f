#include "engine/sdl/nine_slice.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace engine {

std::optional<NineSlice> ParseNineSlice(std::string_view text) {
    std::istringstream in{std::string(text)};
    NineSlice slice;
    if (!(in >> slice.left >> slice.top >> slice.right >> slice.bottom >> slice.pixelsPerUnit)) {
        return std::nullopt;
    }
    std::string rest;
    if (in >> rest) return std::nullopt;
    const bool valid = slice.left >= 0 && slice.top >= 0 && slice.right >= 0 && slice.bottom >= 0 &&
                       slice.pixelsPerUnit > 0;
    return valid ? std::optional(slice) : std::nullopt;
}

std::vector<SlicePiece> SlicePieces(const NineSlice& slice, float sourceWidth, float sourceHeight,
                                    FloatRect destination, float destinationPixelsPerUnit) {
    const float left = std::min(slice.left, sourceWidth);
    const float right = std::min(slice.right, sourceWidth - left);
    const float top = std::min(slice.top, sourceHeight);
    const float bottom = std::min(slice.bottom, sourceHeight - top);

    float scale = destinationPixelsPerUnit / slice.pixelsPerUnit;
    if (left + right > 0) scale = std::min(scale, destination.w / (left + right));
    if (top + bottom > 0) scale = std::min(scale, destination.h / (top + bottom));
    scale = std::max(scale, 0.0f);

    const float sourceX[4] = {0, left, sourceWidth - right, sourceWidth};
    const float sourceY[4] = {0, top, sourceHeight - bottom, sourceHeight};
    const float destX[4] = {destination.x, destination.x + left * scale,
                            destination.x + destination.w - right * scale,
                            destination.x + destination.w};
    const float destY[4] = {destination.y, destination.y + top * scale,
                            destination.y + destination.h - bottom * scale,
                            destination.y + destination.h};

    std::vector<SlicePiece> pieces;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const FloatRect source{sourceX[column], sourceY[row],
                                   sourceX[column + 1] - sourceX[column],
                                   sourceY[row + 1] - sourceY[row]};
            const FloatRect dest{destX[column], destY[row], destX[column + 1] - destX[column],
                                 destY[row + 1] - destY[row]};
            if (source.w <= 0 || source.h <= 0 || dest.w <= 0 || dest.h <= 0) continue;
            pieces.push_back({source, dest});
        }
    }
    return pieces;
}

}  // namespace engine
