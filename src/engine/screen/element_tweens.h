#pragma once

#include <optional>

#include "engine/screen/screen.h"
#include "engine/tween/easing.h"
#include "engine/ui/element.h"

namespace engine {

// Moves an element's screen position to x and/or y; dropped if the element is destroyed.
void MoveTo(Screen& screen, Element& element, std::optional<float> x, std::optional<float> y,
            int delayMs, int durationMs, Easing easing = Easing::quadOut);
// Turns an element by turns × 360 degrees.
void RotateBy(Screen& screen, Element& element, float turns, int delayMs, int durationMs,
              Easing easing = Easing::quadOut);

}  // namespace engine
