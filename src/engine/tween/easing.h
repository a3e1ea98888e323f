#pragma once

namespace engine {

// The curves a tween can follow between its start and end values.
enum class Easing { linear, quadOut, cubicInOut, backOut, elasticOut };

// The value at progress 0..1 between from and to. Back and elastic curves overshoot on the
// way; every curve starts at from and ends at to.
float Ease(Easing easing, float progress, float from, float to);

}  // namespace engine
