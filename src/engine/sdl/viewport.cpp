#include "engine/sdl/viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect LetterboxViewport(int drawableWidth, int drawableHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0) return {};
    const float scale = std::min(static_cast<float>(drawableWidth) / kReferenceWidth,
                                 static_cast<float>(drawableHeight) / kReferenceHeight);
    // The axis that fits exactly keeps every pixel; the other is rounded to whole pixels.
    const int w = std::min(drawableWidth, static_cast<int>(std::lround(kReferenceWidth * scale)));
    const int h = std::min(drawableHeight, static_cast<int>(std::lround(kReferenceHeight * scale)));
    return {(drawableWidth - w) / 2, (drawableHeight - h) / 2, std::max(w, 1), std::max(h, 1)};
}

Vec2 DrawableToScreen(PixelRect viewport, Vec2 drawable) {
    return {drawable.x - static_cast<float>(viewport.x),
            static_cast<float>(viewport.y + viewport.h) - drawable.y};
}

Vec2 ScreenToDrawable(PixelRect viewport, Vec2 screen) {
    return {screen.x + static_cast<float>(viewport.x),
            static_cast<float>(viewport.y + viewport.h) - screen.y};
}

}  // namespace engine
