/*
 * Drives a tween runner by hand on a virtual clock and checks what reaches the target and when. A
 * tween is scheduled against a getter, a setter and an optional owner token; an Update then reads
 * the clock, and a tween past its delay reads its start value when the motion begins and writes
 * the eased value through the setter. At() is one such frame, so jumping far ahead stands for
 * dropped ones. The last test checks the easing curves on their own, without a runner.
 */
#include "engine/tween/tween_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace engine {
namespace {

// A stand-in for a UI element: a position, an angle and an alive token.
struct Sprite {
    Vec2 position{};
    float angle = 0;
    int writes = 0;
    // Expires with the sprite, which is how the runner can tell that the getter and setter, both
    // bound to this, may no longer be called.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    PositionTarget Position() {
        return {[this] { return position; },
                [this](Vec2 value) {
                    position = value;
                    ++writes;
                },
                alive};
    }
    AngleTarget Angle() {
        return {[this] { return angle; },
                [this](float value) {
                    angle = value;
                    ++writes;
                },
                alive};
    }
};

class TweenRunnerTest : public ::testing::Test {
  protected:
    void At(std::int64_t ms) {
        clock.Set(ms);
        runner.Update();
    }

    VirtualClock clock;
    TweenRunner runner{clock};
    Sprite sprite;
};

TEST_F(TweenRunnerTest, MoveHoldsThroughItsDelayThenEndsExactlyOnTarget) {
    runner.MoveTo(sprite.Position(), 100.0f, 200.0f, {.delayMs = 100, .durationMs = 1000});
    struct Sample {
        std::int64_t ms;
        Vec2 expected;
    };
    // The samples run in order on one tween. At 350 the motion is 250 of 1000 ms in, a quarter of
    // the way, giving (25, 50).
    for (const Sample& sample :
         {Sample{50, {0, 0}}, Sample{100, {0, 0}}, Sample{350, {25, 50}}, Sample{600, {50, 100}},
          Sample{1100, {100, 200}}, Sample{5000, {100, 200}}}) {
        At(sample.ms);
        EXPECT_EQ(sprite.position, sample.expected) << "at " << sample.ms;
    }
    EXPECT_TRUE(runner.IsIdle());
}

TEST_F(TweenRunnerTest, NothingIsWrittenDuringTheDelay) {
    runner.MoveTo(sprite.Position(), 10.0f, 10.0f, {.delayMs = 300, .durationMs = 100});
    At(299);
    EXPECT_EQ(sprite.writes, 0);
    EXPECT_FALSE(runner.IsIdle());
}

TEST_F(TweenRunnerTest, TheStartValueIsReadWhenTheMotionStarts) {
    runner.MoveTo(sprite.Position(), 110.0f, std::nullopt, {.delayMs = 100, .durationMs = 1000});
    At(50);
    sprite.position = {10, 7};  // moved by someone else during the delay
    // This is the first pass after the delay, so the start is read here as (10, 7): halfway to 110
    // is 60, and the axis left out keeps its 7.
    At(600);
    EXPECT_EQ(sprite.position, (Vec2{60, 7}));
}

TEST_F(TweenRunnerTest, TimingCountsFromWhenTheTweenIsScheduled) {
    clock.Set(5000);
    runner.MoveTo(sprite.Position(), 100.0f, 0.0f, {.delayMs = 0, .durationMs = 100});
    At(5050);
    EXPECT_EQ(sprite.position, (Vec2{50, 0}));
}

TEST_F(TweenRunnerTest, AFrameThatSkipsTheWholeMotionStillLandsOnTheEnd) {
    runner.MoveTo(sprite.Position(), 3.3f, -7.7f,
                  {.delayMs = 10, .durationMs = 300, .easing = Easing::elasticOut});
    At(100000);
    // Compared exactly, so the last write has to be the target itself, not a curve result rounded
    // near it.
    EXPECT_EQ(sprite.position, (Vec2{3.3f, -7.7f}));
}

TEST_F(TweenRunnerTest, ZeroDurationJumpsToTheEndWhenTheDelayIsOver) {
    runner.MoveTo(sprite.Position(), 5.0f, 6.0f, {.delayMs = 40, .durationMs = 0});
    At(39);
    EXPECT_EQ(sprite.position, (Vec2{0, 0}));
    At(40);
    EXPECT_EQ(sprite.position, (Vec2{5, 6}));
    EXPECT_TRUE(runner.IsIdle());
}

TEST_F(TweenRunnerTest, AnXOnlyAndAYOnlyMoveOnOneTargetCombine) {
    runner.MoveTo(sprite.Position(), 100.0f, std::nullopt, {.durationMs = 100});
    runner.MoveTo(sprite.Position(), std::nullopt, 40.0f, {.durationMs = 200});
    // A quarter of the second move is done: x is 100 * 50 / 100 = 50, y is 40 * 50 / 200 = 10.
    // Neither move may write back a stale value of the other's axis.
    At(50);
    EXPECT_EQ(sprite.position, (Vec2{50, 10}));
    At(200);
    EXPECT_EQ(sprite.position, (Vec2{100, 40}));
}

TEST_F(TweenRunnerTest, AJumpUpAndBackChainsOnTheSameTarget) {
    // The deck shuffle: up by 20 over 300 ms, then back down over the next 300 ms.
    sprite.position = {5, 100};
    runner.MoveTo(sprite.Position(), std::nullopt, 120.0f, {.delayMs = 100, .durationMs = 300});
    runner.MoveTo(sprite.Position(), std::nullopt, 100.0f, {.delayMs = 400, .durationMs = 300});
    At(250);
    EXPECT_EQ(sprite.position, (Vec2{5, 110}));
    // One move ends and the next begins in this same pass. The second must read its start after
    // the first has written 120, or the way down would begin from a lower point.
    At(400);
    EXPECT_EQ(sprite.position, (Vec2{5, 120}));
    At(550);
    EXPECT_EQ(sprite.position, (Vec2{5, 110}));
    At(700);
    EXPECT_EQ(sprite.position, (Vec2{5, 100}));
}

TEST_F(TweenRunnerTest, RotateByAddsTurnsToTheAngleAtTheStart) {
    sprite.angle = 10;
    runner.RotateBy(sprite.Angle(), 0.25f, {.delayMs = 200, .durationMs = 1000});
    At(100);
    sprite.angle = -90;  // laid on its side before the motion starts
    // A quarter turn is 90 degrees. The start is read in this pass as -90, and half of the motion
    // adds 45.
    At(700);
    EXPECT_FLOAT_EQ(sprite.angle, -45);
    At(1200);
    EXPECT_EQ(sprite.angle, 0);
}

TEST_F(TweenRunnerTest, RotateByWholeTurnsEndsAFullCircleOn) {
    runner.RotateBy(sprite.Angle(), -2, {.durationMs = 100, .easing = Easing::cubicInOut});
    At(100);
    EXPECT_EQ(sprite.angle, -720);
}

TEST_F(TweenRunnerTest, ATweenWhoseOwnerIsGoneIsDroppedWithoutAWrite) {
    auto doomed = std::make_unique<Sprite>();
    runner.MoveTo(doomed->Position(), 100.0f, 100.0f, {.durationMs = 1000});
    runner.RotateBy(doomed->Angle(), 1, {.delayMs = 500, .durationMs = 1000});
    runner.MoveTo(sprite.Position(), 100.0f, 100.0f, {.durationMs = 1000});
    At(100);
    EXPECT_EQ(doomed->writes, 1);
    doomed.reset();  // its setters now point at freed memory
    // The count leaves out both tweens of the dead sprite before another Update has run.
    EXPECT_EQ(runner.RunningCount(), 1u);
    At(600);
    At(2000);
    EXPECT_EQ(sprite.position, (Vec2{100, 100}));
    EXPECT_TRUE(runner.IsIdle());
}

TEST_F(TweenRunnerTest, ATargetWithoutOwnerIsAlwaysWritten) {
    Vec2 position{};
    runner.MoveTo({[&] { return position; }, [&](Vec2 value) { position = value; }, {}}, 4.0f,
                  std::nullopt, {.durationMs = 10});
    At(10);
    EXPECT_EQ(position, (Vec2{4, 0}));
}

TEST_F(TweenRunnerTest, CancelAllStopsEveryWrite) {
    runner.MoveTo(sprite.Position(), 100.0f, 100.0f, {.durationMs = 1000});
    At(100);
    const int writes = sprite.writes;
    runner.CancelAll();
    EXPECT_TRUE(runner.IsIdle());
    At(2000);
    EXPECT_EQ(sprite.writes, writes);
}

TEST_F(TweenRunnerTest, CancelAllFromInsideASetterEndsThePass) {
    Sprite other;
    // The setter runs in the middle of Update and cancels the set being walked, its own tween
    // included. The pass must stop there, and the move it schedules must wait for the next Update
    // even though a zero duration makes it due at once.
    runner.MoveTo({[&] { return sprite.position; },
                   [&](Vec2 value) {
                       sprite.position = value;
                       runner.CancelAll();
                       runner.MoveTo(other.Position(), 1.0f, 1.0f, {.durationMs = 0});
                   },
                   {}},
                  100.0f, 100.0f, {.durationMs = 1000});
    runner.MoveTo(other.Position(), 50.0f, 50.0f, {.durationMs = 1000});
    At(100);
    EXPECT_EQ(other.writes, 0);            // cancelled before its turn in the pass
    EXPECT_EQ(runner.RunningCount(), 1u);  // only the move scheduled after the cancel
    At(101);
    EXPECT_EQ(other.position, (Vec2{1, 1}));
}

TEST_F(TweenRunnerTest, NextActiveIsTheEarliestDelayEndThenNowWhileMoving) {
    EXPECT_EQ(runner.NextActiveMs(), std::nullopt);
    runner.RotateBy(sprite.Angle(), 1, {.delayMs = 500, .durationMs = 100});
    runner.MoveTo(sprite.Position(), 1.0f, 1.0f, {.delayMs = 200, .durationMs = 100});
    EXPECT_EQ(runner.NextActiveMs(), 200);
    At(250);
    EXPECT_EQ(runner.NextActiveMs(), 250);
    At(300);
    // The move ended at 200 + 100 = 300, so what is left is the rotation's delay.
    EXPECT_EQ(runner.NextActiveMs(), 500);
}

TEST_F(TweenRunnerTest, AMoveToNowhereSchedulesNothing) {
    runner.MoveTo(sprite.Position(), std::nullopt, std::nullopt, {.durationMs = 100});
    EXPECT_TRUE(runner.IsIdle());
}

TEST(EasingTest, CurvesStartAndEndOnTheirValuesAndKeepTheirShape) {
    struct Case {
        Easing easing;
        float progress;
        float expected;
    };
    // The cubic curve gives 4 * 0.25^3 = 0.0625, and its mirror 1 - 0.0625 = 0.9375. The back and
    // elastic curves lie above 1 at the middle because they overshoot before settling.
    for (const Case& c :
         {Case{Easing::linear, 0.5f, 0.5f}, Case{Easing::quadOut, 0.5f, 0.75f},
          Case{Easing::cubicInOut, 0.25f, 0.0625f}, Case{Easing::cubicInOut, 0.75f, 0.9375f},
          Case{Easing::backOut, 0.5f, 1.0876975f}, Case{Easing::elasticOut, 0.5f, 1.015625f}}) {
        SCOPED_TRACE(static_cast<int>(c.easing));
        EXPECT_NEAR(Ease(c.easing, c.progress, 0, 1), c.expected, 1e-5);
        EXPECT_NEAR(Ease(c.easing, 0, 10, 20), 10, 1e-4);
        EXPECT_NEAR(Ease(c.easing, 1, 10, 20), 20, 1e-4);
    }
}

}  // namespace
}  // namespace engine
