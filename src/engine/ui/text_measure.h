#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/ui/components.h"
#include "engine/ui/geometry.h"

namespace engine {

// Measures a text label in reference units for a label `width` units wide. The renderer may
// install one that asks the real font (Scene::SetTextMeasure).
using TextMeasure = std::function<Vec2(const Text& text, float width)>;

// A rough estimate without a font: a character is 0.55 font sizes wide, a line 1.25 font sizes
// high, and wrapping breaks lines at the width in whole characters. Rich-text tags take no room.
Vec2 EstimateTextSize(const Text& text, float width);

// The number of characters shown: UTF-8 code points outside the rich-text tags.
std::size_t VisibleLength(std::string_view text);

}  // namespace engine
