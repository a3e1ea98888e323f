/*
 * Converts points between y-down drawable pixels and y-up viewport pixels: with viewport y 10 and
 * h 100, drawable y 30 becomes 80.
 */
#include "engine/sdl/viewport.h"

namespace engine {

Vec2 DrawableToScreen(PixelRect viewport, Vec2 drawable) {
    return {drawable.x - static_cast<float>(viewport.x),
            static_cast<float>(viewport.y + viewport.h) - drawable.y};
}

Vec2 ScreenToDrawable(PixelRect viewport, Vec2 screen) {
    return {screen.x + static_cast<float>(viewport.x),
            static_cast<float>(viewport.y + viewport.h) - screen.y};
}

}  // namespace engine
