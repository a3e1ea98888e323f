// Steps made of parts that await each other, and steps that wait for an event.
#include "engine/tasks/async.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/log_capture.h"
#include "engine/tasks/frame_guard.h"
#include "engine/tasks/mailbox.h"
#include "engine/tasks/virtual_time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The coroutines here leave two kinds of evidence: notes stamped with the virtual time, and a
// count of the frames still alive, which must fall to 0 however a chain ends.
class AsyncTest : public ::testing::Test {
  protected:
    void Note(const std::string& what) {
        trace.push_back(what + "@" + std::to_string(clock.NowMs()));
    }

    Async<int> Wait(int ms, int result) {
        FrameGuard guard(liveFrames);
        co_await WaitFor(*scheduler, cancellation, ms);
        Note("waited " + std::to_string(ms));
        co_return result;
    }

    // Awaits two parts one after the other, so a turn takes twice the given time, and their
    // results add up to the 3 in its note.
    Async<> Turn(int ms) {
        FrameGuard guard(liveFrames);
        const int first = co_await Wait(ms, 1);
        const int second = co_await Wait(ms, 2);
        Note("turn " + std::to_string(first + second));
    }

    Async<> Fails() {
        co_await WaitFor(*scheduler, cancellation, 100);
        throw std::runtime_error("bad move");
    }

    Task Game(int turns, int ms) {
        FrameGuard guard(liveFrames);
        Note("start");
        for (int i = 0; i < turns; ++i) co_await Turn(ms);
        Note("end");
    }

    Task CatchesTheFailure() {
        try {
            co_await Fails();
        } catch (const std::runtime_error& error) {
            Note(std::string("caught ") + error.what());
        }
        co_await WaitFor(*scheduler, cancellation, 50);
        Note("after");
    }

    // The exception comes out of the await, so the note after it is not reached and the failure
    // ends the outermost step.
    Task FailsUncaught() {
        co_await Fails();
        Note("never");
    }

    // The token passed in governs the wait for a card, while the pause after a move listens to the
    // fixture's own source.
    Task WaitsForCards(CancellationToken token) {
        FrameGuard guard(liveFrames);
        for (;;) {
            const std::string card = co_await cards.Receive(token);
            Note("played " + card);
            if (card == "last") co_return;
            co_await WaitFor(*scheduler, cancellation, 200);
        }
    }

    VirtualClock clock;
    CancellationSource cancellation;
    std::vector<std::string> trace;
    int liveFrames = 0;
    // Declared after what its steps use, so it ends them first.
    std::optional<Scheduler> scheduler{std::in_place, clock};
    // Built from the scheduler, so it has to be declared after it.
    Mailbox<std::string> cards{*scheduler};
};

TEST_F(AsyncTest, PartsRunInTurnWithTheirResultsAndTheirWaitsAtTheExactTimes) {
    Game(2, 300);
    // A step runs inside the call up to its first real wait, so the start is noted before the
    // scheduler has run anything.
    EXPECT_THAT(trace, ElementsAre("start@0"));
    RunUntil(*scheduler, clock, 5000);
    // The clock ends at 5000, yet each note carries the moment its wait was due: two waits of 300
    // per turn put the ends of the turns at 600 and 1200.
    EXPECT_THAT(trace, ElementsAre("start@0", "waited 300@300", "waited 300@600", "turn 3@600",
                                   "waited 300@900", "waited 300@1200", "turn 3@1200", "end@1200"));
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(scheduler->IsIdle());
}

TEST_F(AsyncTest, PartsWithoutWaitsRunWithinTheCall) {
    Game(3, 0);
    // A wait of 0 does not suspend, so three whole turns finish without the scheduler.
    EXPECT_THAT(trace.back(), "end@0");
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(AsyncTest, CancellingEndsTheWholeChainFromTheOutermostStep) {
    LogCapture log;
    Game(2, 300);
    RunUntil(*scheduler, clock, 450);
    // At 450 the first wait is over and the second is due at 600.
    EXPECT_EQ(liveFrames, 3);  // the game, its turn and the turn's wait
    cancellation.Cancel();
    // The clock has not moved: the cancelled wait ends now and not at 600.
    scheduler->RunDue();
    EXPECT_EQ(liveFrames, 0);
    RunUntil(*scheduler, clock, 5000);
    EXPECT_THAT(trace, ElementsAre("start@0", "waited 300@300"));
    EXPECT_THAT(log.Lines(LogLevel::info), ElementsAre(HasSubstr("cancelled")));
}

TEST_F(AsyncTest, AWaitOnACancelledSourceEndsTheChainAtOnce) {
    cancellation.Cancel();
    Game(1, 300);
    EXPECT_THAT(trace, ElementsAre("start@0"));
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(scheduler->IsIdle());
}

TEST_F(AsyncTest, DestroyingTheSchedulerEndsAChainMidway) {
    Game(2, 300);
    // The first turn ended at 600, so this stops inside the first wait of the second.
    RunUntil(*scheduler, clock, 700);
    scheduler.reset();
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(AsyncTest, AFailureGoesOnInTheAwaitingStep) {
    LogCapture log;
    CatchesTheFailure();
    FailsUncaught();
    RunUntil(*scheduler, clock, 1000);
    // Both steps fail at 100. The one that catches goes on and waits 50 more, while the other
    // leaves an error in the log.
    EXPECT_THAT(trace, ElementsAre("caught bad move@100", "after@150"));
    EXPECT_THAT(log.Lines(LogLevel::error), ElementsAre(HasSubstr("bad move")));
}

TEST_F(AsyncTest, SendResumesTheWaitingStepWithinTheCall) {
    WaitsForCards(cancellation.Token());
    EXPECT_TRUE(cards.IsWaiting());
    EXPECT_FALSE(scheduler->IsIdle());
    EXPECT_FALSE(scheduler->NextDueMs().has_value()) << "a waiting step is never due";

    EXPECT_TRUE(cards.Send("K-S"));
    EXPECT_THAT(trace, ElementsAre("played K-S@0"));
    // Busy with its move: nobody receives.
    EXPECT_FALSE(cards.IsWaiting());
    // The step is in its pause of 200. The refused card is not kept for later, as it is missing
    // from the trace below.
    EXPECT_FALSE(cards.Send("Q-H"));
    RunUntil(*scheduler, clock, 200);
    EXPECT_TRUE(cards.Send("last"));
    EXPECT_THAT(trace, ElementsAre("played K-S@0", "played last@200"));
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(scheduler->IsIdle());
}

TEST_F(AsyncTest, AWaitingStepEndsWithItsToken) {
    // The step must be gone after cancelling whether or not the scheduler runs in between.
    for (bool drainFirst : {true, false}) {
        SCOPED_TRACE(drainFirst);
        // A new source for each pass, since a cancelled one would end the second step before it
        // waits.
        CancellationSource turn;
        WaitsForCards(turn.Token());
        turn.Cancel();
        if (drainFirst) scheduler->RunDue();
        EXPECT_FALSE(cards.IsWaiting());
        EXPECT_FALSE(cards.Send("K-S"));
        EXPECT_EQ(liveFrames, 0);
        EXPECT_TRUE(scheduler->IsIdle());
    }
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(AsyncTest, DestroyingTheSchedulerEndsAWaitingStep) {
    WaitsForCards(cancellation.Token());
    scheduler.reset();
    EXPECT_EQ(liveFrames, 0);
}

TEST(LinkedCancellationTest, AChildEndsAloneOrWithItsParent) {
    CancellationSource screen;
    CancellationSource first(screen.Token());
    CancellationToken firstToken = first.Token();
    first.Cancel();
    EXPECT_TRUE(firstToken.IsCancelled());
    // Cancelling goes from parent to child and not back, so a second child can still start from
    // the same parent.
    EXPECT_FALSE(screen.IsCancelled());

    CancellationSource second(screen.Token());
    EXPECT_FALSE(second.IsCancelled());
    screen.Cancel();
    EXPECT_TRUE(second.IsCancelled());
    EXPECT_TRUE(second.Token().IsCancelled());
}

}  // namespace
}  // namespace engine
