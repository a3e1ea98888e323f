#pragma once

#include <functional>
#include <memory>

#include "engine/ui/geometry.h"

namespace engine {

// What a tween drives, described by callbacks so that any object can be animated. When owner
// is given and has expired (its element is gone), the tween is dropped without another read
// or write. An empty owner means the target outlives the tween.
template <typename Value>
struct TweenTarget {
    std::function<Value()> get;
    std::function<void(Value)> set;
    std::weak_ptr<const void> owner;
};

using PositionTarget = TweenTarget<Vec2>;  // a position, e.g. on the screen in pixels
using AngleTarget = TweenTarget<float>;    // an angle in degrees, counter-clockwise

}  // namespace engine
