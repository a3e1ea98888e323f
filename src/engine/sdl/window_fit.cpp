#include "engine/sdl/window_fit.h"

#include <algorithm>

namespace engine {

namespace {
// Of the usable area, what a window may take: the title bar and some room to its sides.
constexpr double kShareOfScreen = 0.9;
}  // namespace

WindowSize FitWindowToScreen(WindowSize wanted, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0 || wanted.width <= 0 || wanted.height <= 0) {
        return wanted;
    }
    const double room = std::min(kShareOfScreen * usable.width / wanted.width,
                                 kShareOfScreen * usable.height / wanted.height);
    if (room >= 1) return wanted;
    return {std::max(1, static_cast<int>(wanted.width * room)),
            std::max(1, static_cast<int>(wanted.height * room))};
}

}  // namespace engine
