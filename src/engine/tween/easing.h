#pragma once

namespace engine {

enum class Easing { linear, quadOut, cubicInOut, backOut, elasticOut };

// The eased share of the way at progress t (0 to 1); 0 at t = 0 and 1 at t = 1.
float Ease(Easing easing, float t);

}  // namespace engine
