#include "engine/tween/easing.h"

// tweeny uses the global fixed-width integer names without including them.
#include <stdint.h>
// clang-format off
#include <tweeny/tweeny.h>
// clang-format on

#include <algorithm>

namespace engine {

float Ease(Easing easing, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    using e = tweeny::easing;
    switch (easing) {
        case Easing::linear:
            return e::linear.run(t, 0.0f, 1.0f);
        case Easing::quadOut:
            return e::quadraticOut.run(t, 0.0f, 1.0f);
        case Easing::cubicInOut:
            return e::cubicInOut.run(t, 0.0f, 1.0f);
        case Easing::backOut:
            return e::backOut.run(t, 0.0f, 1.0f);
        case Easing::elasticOut:
            return e::elasticOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

}  // namespace engine
