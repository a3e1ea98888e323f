#include "engine/tween/easing.h"

// Tweeny's headers use fixed-width types without including their header.
#include <cstdint>

#include <tweeny/tweeny.h>

namespace engine {

float Ease(Easing easing, float progress, float from, float to) {
    using curve = tweeny::easing;  // a class of curve objects
    switch (easing) {
        case Easing::linear:
            return curve::linear.run(progress, from, to);
        case Easing::quadOut:
            return curve::quadraticOut.run(progress, from, to);
        case Easing::cubicInOut:
            return curve::cubicInOut.run(progress, from, to);
        case Easing::backOut:
            return curve::backOut.run(progress, from, to);
        case Easing::elasticOut:
            return curve::elasticOut.run(progress, from, to);
    }
    return to;
}

}  // namespace engine
