/*
 * Checks coroutine steps that wait on a virtual clock instead of real time. A step runs inside the
 * call that starts it until its first non-zero wait, then sits in the scheduler until a drain
 * resumes or ends it, or the scheduler is destroyed. The fixture's steps share one clock, one
 * cancellation source and one scheduler. The trace gives the order and time of what ran, and
 * liveFrames tells whether suspended steps have really been destroyed. Time moves through
 * RunUntil, or by setting the clock and then draining once by hand.
 */
#include "engine/tasks/task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/log_capture.h"
#include "engine/tasks/frame_guard.h"
#include "engine/tasks/virtual_time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class TaskTest : public ::testing::Test {
  protected:
    // A step that waits each delay in turn and notes the time after each wait.
    Task Steps(std::vector<int> delays) {
        // Lives in the coroutine frame, so liveFrames drops back whether the step finishes, is
        // cancelled or is destroyed while suspended.
        FrameGuard guard(liveFrames);
        trace.push_back("start@" + std::to_string(clock.NowMs()));
        for (int delay : delays) {
            co_await context.WaitFor(delay);
            trace.push_back("after " + std::to_string(delay) + "@" + std::to_string(clock.NowMs()));
        }
        trace.push_back("end");
    }

    Task CancelsThenWaits() {
        FrameGuard guard(liveFrames);
        cancellation.Cancel();
        // Even a wait of 0 checks for cancellation, so the line after it is not reached.
        co_await context.WaitFor(0);
        trace.push_back("past the wait");
    }

    VirtualClock clock;
    CancellationSource cancellation;
    // Declared after what its steps use, so it ends them first.
    std::optional<Scheduler> scheduler{std::in_place, clock};
    StepContext context{*scheduler, cancellation};
    std::vector<std::string> trace;
    int liveFrames = 0;
};

TEST_F(TaskTest, RunsToTheFirstWaitAtOnceAndResumesAtTheExactDueTimes) {
    Steps({600, 200});
    EXPECT_THAT(trace, ElementsAre("start@0"));
    RunUntil(*scheduler, clock, 599);
    EXPECT_THAT(trace, ElementsAre("start@0"));
    RunUntil(*scheduler, clock, 5000);
    // The second wait counts from the moment the first one ended: 600 + 200 = 800, although the
    // clock was asked to go to 5000.
    EXPECT_THAT(trace, ElementsAre("start@0", "after 600@600", "after 200@800", "end"));
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(TaskTest, ZeroWaitContinuesWithoutGivingUpTheThread) {
    Steps({0, 0});
    EXPECT_THAT(trace, ElementsAre("start@0", "after 0@0", "after 0@0", "end"));
    EXPECT_TRUE(scheduler->IsIdle());
}

TEST_F(TaskTest, StepsInterleaveAtTheirWaits) {
    Steps({300, 300});
    clock.Set(100);
    Steps({300});
    RunUntil(*scheduler, clock, 1000);
    // The first step is due at 300 and again at 600; the second started at 100, so its wait ends
    // at 400, between the two.
    EXPECT_THAT(trace, ElementsAre("start@0", "start@100", "after 300@300", "after 300@400", "end",
                                   "after 300@600", "end"));
}

TEST_F(TaskTest, StepsAndWorkDueAtTheSameTimeRunInTheOrderTheyWereQueued) {
    Steps({300});
    scheduler->PostAt(300, [this] { trace.push_back("work@" + std::to_string(clock.NowMs())); });
    clock.Set(200);
    // Queued last but due at 200 + 100 = 300 like the other two, so the queueing order decides.
    // The entries read the clock as 400, since one drain runs them late.
    Steps({100});
    clock.Set(400);  // one coarse drain: all three are due
    scheduler->RunDue();
    EXPECT_THAT(trace, ElementsAre("start@0", "start@200", "after 300@400", "end", "work@400",
                                   "after 100@400", "end"));
}

TEST_F(TaskTest, WaitOnACancelledSourceEndsTheStepAtOnce) {
    // Zero and non-zero waits alike: once cancelled, no step gets past a wait.
    for (int delay : {0, 250}) {
        SCOPED_TRACE(delay);
        LogCapture log;
        trace.clear();
        cancellation.Cancel();
        Steps({delay});
        EXPECT_THAT(trace, ElementsAre("start@0"));
        EXPECT_EQ(liveFrames, 0);
        EXPECT_TRUE(scheduler->IsIdle());
        EXPECT_THAT(log.Lines(LogLevel::info), ElementsAre(HasSubstr("cancelled")));
    }
}

TEST_F(TaskTest, CancellingWhileWaitingEndsTheStepAtTheNextDrain) {
    LogCapture log;
    Steps({600, 200});
    clock.Set(100);
    cancellation.Cancel();
    scheduler->RunDue();  // long before the wait is due
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(scheduler->IsIdle());
    RunUntil(*scheduler, clock, 5000);
    EXPECT_THAT(trace, ElementsAre("start@0"));
    EXPECT_THAT(log.Lines(LogLevel::info), ElementsAre(HasSubstr("cancelled")));
}

TEST_F(TaskTest, CancellationByAnEarlierEntryOfTheSameDrainStopsTheStep) {
    // Queued before the step, so at 600 it runs first and the step, due in the same drain, finds
    // its source cancelled.
    scheduler->PostAt(600, [this] { cancellation.Cancel(); });
    Steps({600});
    RunUntil(*scheduler, clock, 600);
    EXPECT_THAT(trace, ElementsAre("start@0"));
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(TaskTest, AStepThatCancelsItsOwnSourceEndsAtItsNextWait) {
    CancelsThenWaits();
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(TaskTest, DestroyingTheSchedulerEndsPendingStepsWithoutRunningThem) {
    Steps({600});
    Steps({100, 100});
    EXPECT_EQ(liveFrames, 2);
    scheduler.reset();
    EXPECT_EQ(liveFrames, 0);
    EXPECT_THAT(trace, ElementsAre("start@0", "start@0"));
}

// A local whose destructor queues more work, as a step's cleanup might.
struct PostsWhenDestroyed {
    Scheduler& scheduler;
    bool& ran;
    ~PostsWhenDestroyed() {
        // Captures the bool itself rather than this, because the object is gone by the time the
        // work could run.
        scheduler.Post([&flag = ran] { flag = true; });
    }
};

Task WaitsWithCleanup(StepContext context, bool& ran) {
    PostsWhenDestroyed cleanup{context.scheduler, ran};
    co_await context.WaitFor(100);
}

TEST_F(TaskTest, WorkQueuedWhileTheSchedulerEndsItsStepsIsDroppedToo) {
    bool ran = false;
    WaitsWithCleanup(context, ran);
    // With two steps pending, one cleanup posts while the scheduler still has another step to end.
    WaitsWithCleanup(context, ran);
    scheduler.reset();  // must neither run the cleanup's work nor leak it
    EXPECT_FALSE(ran);
}

Task Failing(StepContext context, std::vector<std::string>& trace) {
    co_await context.WaitFor(100);
    trace.push_back("failing");
    throw std::runtime_error("no such card");
}

Task Sibling(StepContext context, std::vector<std::string>& trace) {
    co_await context.WaitFor(200);
    trace.push_back("sibling");
}

Task StartsThenFails(StepContext context, std::vector<std::string>& trace) {
    Sibling(context, trace);
    Failing(context, trace);
    throw std::logic_error("broken before any wait");
    // Not reached, but without a co_ keyword in the body this function would not be a coroutine
    // and the exception would escape to the caller.
    co_return;
}

TEST_F(TaskTest, AFailureEndsOnlyTheFailingStepAndIsLogged) {
    LogCapture log;
    StartsThenFails(context, trace);  // returns normally: the failure stays inside the step
    RunUntil(*scheduler, clock, 1000);
    EXPECT_THAT(trace, ElementsAre("failing", "sibling"));
    EXPECT_THAT(log.Lines(LogLevel::error),
                ElementsAre(HasSubstr("broken before any wait"), HasSubstr("no such card")));
}

TEST(CancellationTest, TokensShareTheSourceAndOutliveIt) {
    CancellationToken token;
    EXPECT_FALSE(token.IsCancelled());
    {
        CancellationSource source;
        token = source.Token();
        EXPECT_FALSE(token.IsCancelled());
        source.Cancel();
        source.Cancel();
        EXPECT_TRUE(source.IsCancelled());
    }
    // The cancelled state has to live outside the source, which was destroyed at the end of the
    // block.
    EXPECT_TRUE(token.IsCancelled());
}

}  // namespace
}  // namespace engine
