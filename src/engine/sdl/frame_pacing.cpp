/*
 * Turns the next due moment and a pending redraw into a frame time, and that into a wait for
 * input.
 */
#include "engine/sdl/frame_pacing.h"

#include <algorithm>

namespace engine {

std::optional<std::int64_t> NextFrameMs(std::optional<std::int64_t> dueMs, bool redrawPending,
                                        std::int64_t lastFrameMs) {
    std::optional<std::int64_t> next = dueMs;
    if (redrawPending) next = next ? std::min(*next, lastFrameMs) : lastFrameMs;
    if (!next) return std::nullopt;
    return std::max(*next, lastFrameMs + kFrameIntervalMs);
}

int EventWaitMs(std::optional<std::int64_t> nextFrameMs, std::int64_t nowMs, double clockRate) {
    if (!nextFrameMs) return static_cast<int>(kMaxIdleWaitMs);
    // At clockRate 4, a frame 100 clock milliseconds ahead means a wait of 25; an overdue one
    // comes out negative and is clamped to 0.
    const auto realMs =
        static_cast<std::int64_t>(static_cast<double>(*nextFrameMs - nowMs) / clockRate);
    return static_cast<int>(std::clamp<std::int64_t>(realMs, 0, kMaxIdleWaitMs));
}

}  // namespace engine
