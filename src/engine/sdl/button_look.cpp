/*
 * Turns a button's pointer look into numbers for drawing: a lift in pixels, a tint, a highlight
 * opacity or a fill colour. LookBelow settles the look on the way down the tree, and the colour
 * functions then take that look; none of them keeps state.
 */
#include "engine/sdl/button_look.h"

namespace engine {

namespace {

constexpr int kPressedPercent = 82;    // of each colour channel while held
constexpr int kHighlightPercent = 22;  // of the picture added over itself under a mouse

std::uint8_t Percent(int value, int percent) {
    // Multiplies before dividing, in int, and drops the fraction: 255 at 82 percent is 20910 / 100
    // = 209.
    return static_cast<std::uint8_t>(value * percent / 100);
}

}  // namespace

ButtonLook LookBelow(const Button* button, float pixelsPerUnit, ButtonLook fromAbove) {
    // A button at rest inside a pressed one still darkens with it.
    if (!button || button->look == PointerLook::normal) return fromAbove;
    // The inner button's look replaces the outer one, but their lifts add up.
    return {button->look, fromAbove.liftPixels + button->lift * pixelsPerUnit};
}

Color TintFor(Color tint, PointerLook look) {
    if (look != PointerLook::pressed) return tint;
    return {Percent(tint.r, kPressedPercent), Percent(tint.g, kPressedPercent),
            Percent(tint.b, kPressedPercent), tint.a};
}

std::uint8_t HighlightAlpha(Color tint, PointerLook look) {
    return look == PointerLook::hovered ? Percent(tint.a, kHighlightPercent) : 0;
}

Color FillFor(Color tint, PointerLook look) {
    if (look == PointerLook::pressed) return TintFor(tint, look);
    if (look != PointerLook::hovered) return tint;
    const auto lighten = [](std::uint8_t c) {
        // Covers 22 percent of the way to 255: 100 becomes 100 + 34 = 134, and 255 stays.
        return static_cast<std::uint8_t>(c + (255 - c) * kHighlightPercent / 100);
    };
    return {lighten(tint.r), lighten(tint.g), lighten(tint.b), tint.a};
}

}  // namespace engine
