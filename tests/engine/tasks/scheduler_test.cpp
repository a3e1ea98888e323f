/*
 * Checks the scheduler against a virtual clock that moves when a test says so, which makes the
 * times exact. Work is posted for now or for a given time, and a drain runs what is due. The
 * helpers RunUntil and RunFor move the clock from one due time to the next and drain at each.
 */
#include "engine/tasks/scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/log_capture.h"
#include "engine/tasks/virtual_time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SchedulerTest : public ::testing::Test {
  protected:
    std::function<void()> Record(std::string name) {
        // The clock is read when the work runs, not when it is posted, so the trace shows the
        // actual time.
        return [this, name] { ran.push_back(name + "@" + std::to_string(clock.NowMs())); };
    }

    VirtualClock clock;
    Scheduler scheduler{clock};
    std::vector<std::string> ran;
};

TEST_F(SchedulerTest, RunsDueWorkByTimeThenPostingOrder) {
    scheduler.PostAt(30, Record("c"));
    scheduler.PostAt(10, Record("a"));
    scheduler.PostAt(30, Record("d"));
    scheduler.PostAt(10, Record("b"));
    scheduler.PostAt(31, Record("late"));
    clock.Set(30);
    scheduler.RunDue();
    // Equal times keep their posting order, and work due at 10 still sees the clock at 30, where
    // it was drained.
    EXPECT_THAT(ran, ElementsAre("a@30", "b@30", "c@30", "d@30"));
    EXPECT_EQ(scheduler.NextDueMs(), 31);
}

TEST_F(SchedulerTest, WorkPostedWhileDrainingRunsInTheSameDrainWhenDue) {
    scheduler.Post([this] {
        ran.push_back("first");
        scheduler.Post([this] {
            ran.push_back("chained");
            scheduler.PostAt(5, Record("later"));
        });
    });
    scheduler.RunDue();
    EXPECT_THAT(ran, ElementsAre("first", "chained"));
    // The innermost item is due at 5 while the clock is still at 0, so it stays behind.
    EXPECT_EQ(scheduler.NextDueMs(), 5);
}

TEST_F(SchedulerTest, WorkThatKeepsPostingItselfDoesNotHangTheFrame) {
    LogCapture log;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        scheduler.Post(again);
    };
    scheduler.Post(again);
    scheduler.RunDue();
    // The drain gives up after some number of runs, which the test leaves open; the rest stays
    // queued.
    EXPECT_GT(runs, 0);
    EXPECT_FALSE(scheduler.IsIdle());
    EXPECT_THAT(log.Lines(LogLevel::error), ElementsAre(HasSubstr("keeps posting")));
    RunUntil(scheduler, clock, 1000);  // must return, not spin
}

TEST_F(SchedulerTest, FailingWorkIsLoggedAndTheRestStillRuns) {
    LogCapture log;
    scheduler.Post([] { throw std::runtime_error("no table"); });
    scheduler.Post(Record("after"));
    scheduler.RunDue();
    EXPECT_THAT(ran, ElementsAre("after@0"));
    EXPECT_THAT(log.Lines(LogLevel::error), ElementsAre(HasSubstr("no table")));
}

TEST_F(SchedulerTest, RunUntilStopsAtEveryDueTimeInOrder) {
    scheduler.PostAt(600, [this] {
        ran.push_back("wait@" + std::to_string(clock.NowMs()));
        // Posted during the run, yet it still gets its own stop at 800, before the target of 1000.
        scheduler.PostAt(clock.NowMs() + 200, Record("next"));
    });
    scheduler.PostAt(100, Record("early"));
    RunUntil(scheduler, clock, 1000);
    EXPECT_THAT(ran, ElementsAre("early@100", "wait@600", "next@800"));
    EXPECT_EQ(clock.NowMs(), 1000);
    EXPECT_TRUE(scheduler.IsIdle());
}

TEST_F(SchedulerTest, RunUntilLeavesWorkDueAfterTheTarget) {
    scheduler.PostAt(1001, Record("after"));
    RunFor(scheduler, clock, 1000);
    EXPECT_THAT(ran, IsEmpty());
    // RunFor counts from the current time, so one more millisecond reaches 1001.
    RunFor(scheduler, clock, 1);
    EXPECT_THAT(ran, ElementsAre("after@1001"));
}

TEST(SchedulerLifetimeTest, DestroyingDropsPendingWorkWithoutRunningIt) {
    VirtualClock clock;
    bool ran = false;
    {
        Scheduler scheduler(clock);
        scheduler.PostAt(10, [&] { ran = true; });
    }
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
