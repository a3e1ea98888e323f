#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// Frames while something moves come at most this often (when vsync does not pace them), and
// so do redraws.
inline constexpr std::int64_t kFrameIntervalMs = 16;
// An idle loop still looks in this often, for work other threads hand to the main thread.
inline constexpr std::int64_t kMaxIdleWaitMs = 250;

// The moment of the next frame without input: the earliest of the next due moment and, for a
// pending redraw, now; never sooner than one frame interval after the last frame. Absent when
// nothing is due and nothing waits to be drawn.
std::optional<std::int64_t> NextFrameMs(std::optional<std::int64_t> dueMs, bool redrawPending,
                                        std::int64_t lastFrameMs);

// How long the loop waits for input before that frame, in real milliseconds: 0 when it is due,
// at most kMaxIdleWaitMs (also when no frame is due at all). A clock that runs clockRate times
// as fast as real time (a sped-up test run) gets there in a clockRate-th of its milliseconds.
int EventWaitMs(std::optional<std::int64_t> nextFrameMs, std::int64_t nowMs,
                double clockRate = 1.0);

}  // namespace engine
