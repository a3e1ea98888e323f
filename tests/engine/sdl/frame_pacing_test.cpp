#include "engine/sdl/frame_pacing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacing, IdleLoopsSleepUntilSomethingIsDue) {
    // Nothing due, nothing to draw: wait for input, looking in now and then.
    EXPECT_EQ(NextFrameMs(std::nullopt, false, 1000), std::nullopt);
    EXPECT_EQ(EventWaitMs(std::nullopt, 1000), kMaxIdleWaitMs);
    // A step due later: sleep until then (at most the idle wait).
    EXPECT_EQ(EventWaitMs(NextFrameMs(1100, false, 1000), 1005), 95);
    EXPECT_EQ(EventWaitMs(NextFrameMs(9000, false, 1000), 1005), kMaxIdleWaitMs);
}

TEST(FramePacing, MovingThingsGetOneFramePerInterval) {
    // A tween moving (due in the past): the next frame one interval after the last.
    EXPECT_EQ(NextFrameMs(500, false, 1000), 1000 + kFrameIntervalMs);
    EXPECT_EQ(EventWaitMs(1016, 1004), 12);
    EXPECT_EQ(EventWaitMs(1016, 1020), 0) << "late: at once";
    // A pending redraw is drawn at once, but not sooner than the interval allows.
    EXPECT_EQ(NextFrameMs(std::nullopt, true, 1000), 1000 + kFrameIntervalMs);
    EXPECT_EQ(NextFrameMs(5000, true, 1000), 1000 + kFrameIntervalMs);
}

TEST(FramePacing, AFastClockWaitsItsOwnMillisecondsInRealOnes) {
    // 500 ms of a clock at 100 times real time pass in 5 real ones; a slow clock's are longer.
    EXPECT_EQ(EventWaitMs(1500, 1000, 100.0), 5);
    EXPECT_EQ(EventWaitMs(1050, 1000, 0.5), 100);
    EXPECT_EQ(EventWaitMs(9000, 1000, 0.5), kMaxIdleWaitMs) << "still looking in now and then";
    EXPECT_EQ(EventWaitMs(1000, 1020, 100.0), 0);
}

}  // namespace
}  // namespace engine
