/*
 * Drives an App through frames on a virtual clock and reads from one journal when screens are
 * built, started, updated and destroyed. The fixture registers two scenes whose setup adds two
 * probe controllers each; tests hook behaviour into the probes, move the clock and call Frame. A
 * load asked for outside a frame happens at once, while one asked for inside a frame or during a
 * start is held back, and many of the tests turn on that difference. The last ones post work from
 * other threads, also for a screen or an app that has gone.
 */
#include "engine/screen/app.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/screen/screen_probe.h"
#include "engine/tasks/clock.h"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Journal;
using ::testing::Not;
using ::testing::Optional;
using testing::ProbeController;

class AppTest : public ::testing::Test {
  protected:
    AppTest() {
        // Each screen gets two probes named after it: "<Scene>.a" and "<Scene>.b".
        for (const std::string scene : {"First", "Second"}) {
            // The scene name is captured by copy because the builder runs on each load, long after
            // the loop variable has gone.
            app.Register(scene, [this, scene](Screen& screen) {
                // Emptied before it is refilled, so Probe(0) and Probe(1) mean the ".a" and ".b"
                // of the screen being built and not controllers of an earlier one.
                probes.clear();
                for (const char* suffix : {".a", ".b"}) {
                    probes.push_back(
                        &screen.AddController<ProbeController>(scene + suffix, journal));
                    // Runs after the push, so a hook sees probes.size() as 1 for ".a" and 2 for
                    // ".b". The screen has not started yet, which leaves time to set onStarted.
                    if (onSetup) onSetup(scene, *probes.back());
                }
            });
        }
    }

    // The probes of the screen built last.
    ProbeController& Probe(std::size_t index) { return *probes.at(index); }

    // Drops the created and started entries, so that a test's expected list begins with its own
    // first action.
    void LoadFirst() {
        app.LoadScreen("First");
        journal.events.clear();
    }

    VirtualClock clock;
    Journal journal;  // outlives the app: controllers write to it as they go
    std::function<void(const std::string& scene, ProbeController&)> onSetup;
    std::vector<ProbeController*> probes;
    // Declared last, so it is built after the clock, hook and probe list it uses and destroyed
    // before them.
    App app{clock, testing::TestAssetsDir()};
};

TEST_F(AppTest, LoadingOutsideAFrameBuildsAndStartsTheScreenAtOnce) {
    app.LoadScreen("First");
    EXPECT_EQ(app.CurrentName(), "First");
    ASSERT_NE(app.Current(), nullptr);
    EXPECT_NE(app.Current()->GetScene().Find("Card"), nullptr);
    EXPECT_THAT(journal.events, ElementsAre("First.a created", "First.b created", "First.a started",
                                            "First.b started"));
}

// Where, inside a frame, the request to change screens comes from.
enum class Requester { mainThreadWork, stepContinuation, controllerUpdate };

// The names become part of the generated test names, where gtest accepts only letters, digits and
// underscores.
const char* RequesterName(Requester requester) {
    switch (requester) {
        case Requester::mainThreadWork:
            return "FromMainThreadWork";
        case Requester::stepContinuation:
            return "FromAStep";
        case Requester::controllerUpdate:
            return "FromAnUpdate";
    }
    return "Unknown";
}

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Requester;
// otherwise failure messages show the parameter as raw bytes or a number.
void PrintTo(Requester requester, std::ostream* os) {
    *os << RequesterName(requester);
}

class AppLoadInFrameTest : public AppTest, public ::testing::WithParamInterface<Requester> {};

TEST_P(AppLoadInFrameTest, WaitsForTheEndOfTheFrameAndEndsTheOldScreenCompletely) {
    LoadFirst();
    ProbeController& first = Probe(0);
    ProbeController& second = Probe(1);
    // The checks inside the request show that the load is only noted: the old screen is still
    // current, and the next wake is the present time, so a loop that sleeps until then would not
    // delay the switch.
    const auto request = [this] {
        app.LoadScreen("Second");
        journal.Add("requested");
        EXPECT_TRUE(app.HasPendingLoad());
        EXPECT_EQ(app.CurrentName(), "First");
        EXPECT_THAT(app.NextWakeMs(), Optional(clock.NowMs()));
    };
    switch (GetParam()) {
        // Each case reaches the same Frame call by another way: posted work runs at its start, the
        // step falls due at 100, which is the time set below, and the hook runs inside the first
        // probe's update.
        case Requester::mainThreadWork:
            app.MainThread().Post(request);
            break;
        case Requester::stepContinuation:
            first.WaitThen(100, request);
            break;
        case Requester::controllerUpdate:
            first.onUpdate = request;
            break;
    }
    // A step of the old screen still waiting when it goes, and a tween on an outside value.
    second.WaitThen(500, [this] { journal.Add("late step ran"); });
    // The two times add up to 1200, so if the tween outlived its screen, the frames up to 2000
    // below would carry it to 50, 50. The waiting step, due at 500, would show itself there too.
    Vec2 outside{1, 2};
    app.Current()->Tweens().MoveTo({[&] { return outside; }, [&](Vec2 v) { outside = v; }, {}},
                                   50.0f, 50.0f, {200, 1000, Easing::linear});
    journal.events.clear();

    clock.Set(100);
    app.Frame();

    // The rest of the frame ran on the old screen, then it ended: steps first, then the
    // controllers, before the new screen was built.
    std::vector<std::string> expected = {
        "requested",         "First.a update",    "First.b update",   "First.b step frame ended",
        "First.a destroyed", "First.b destroyed", "Second.a created", "Second.b created",
        "Second.a started",  "Second.b started"};
    // A probe notes its update before it calls the hook, so here "First.a update" comes ahead of
    // "requested". In the other two cases the request precedes the updates.
    if (GetParam() == Requester::controllerUpdate) std::swap(expected[0], expected[1]);
    std::vector<std::string> seen = journal.events;
    // A step that made the request ends its frame right after it.
    std::erase(seen, "First.a step resumed");
    // Only the step case writes these two entries; in the others the erase finds nothing, and one
    // expected list serves all three.
    std::erase(seen, "First.a step frame ended");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(app.CurrentName(), "Second");
    EXPECT_FALSE(app.HasPendingLoad());

    journal.events.clear();
    for (std::int64_t t = 200; t <= 2000; t += 100) {
        clock.Set(t);
        app.Frame();
    }
    EXPECT_THAT(journal.events, Not(Contains("late step ran")));
    EXPECT_THAT(journal.events, Not(Contains(::testing::StartsWith("First."))));
    EXPECT_EQ(outside, (Vec2{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Requesters, AppLoadInFrameTest,
                         ::testing::Values(Requester::mainThreadWork, Requester::stepContinuation,
                                           Requester::controllerUpdate),
                         [](const ::testing::TestParamInfo<Requester>& param) {
                             return std::string(RequesterName(param.param));
                         });

TEST_F(AppTest, AScreenReloadedInAFrameStartsAfresh) {
    LoadFirst();
    // Asking for the screen that is already current must still rebuild it and not be taken as
    // nothing to do.
    Probe(0).onUpdate = [this] { app.LoadScreen("First"); };
    app.Frame();
    EXPECT_EQ(app.CurrentName(), "First");
    EXPECT_THAT(journal.events, Contains("First.a destroyed"));
    EXPECT_EQ(Probe(0).onUpdate, nullptr);  // a new controller, without the old one's hook
}

TEST_F(AppTest, ALoadRequestedWhileAScreenStartsWaitsUntilItHasStarted) {
    onSetup = [this](const std::string& scene, ProbeController& probe) {
        // A size of 1 picks out "First.a" alone. Its request arrives before "First.b" has started,
        // yet "First.b started" must still come before anything is destroyed.
        if (scene == "First" && probes.size() == 1) {
            probe.onStarted = [this] { app.LoadScreen("Second"); };
        }
    };
    app.LoadScreen("First");
    app.Frame();
    EXPECT_EQ(app.CurrentName(), "Second");
    // There is no update entry for First, so the switch was made before any controller was
    // updated.
    EXPECT_THAT(journal.events,
                ElementsAre("First.a created", "First.b created", "First.a started",
                            "First.b started", "First.a destroyed", "First.b destroyed",
                            "Second.a created", "Second.b created", "Second.a started",
                            "Second.b started", "Second.a update", "Second.b update"));
}

TEST_F(AppTest, WorkPostedFromOtherThreadsRunsAtTheStartOfTheNextFrame) {
    LoadFirst();
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i) {
        threads.emplace_back([this] { app.MainThread().Post([this] { journal.Add("reply"); }); });
    }
    // Joining first makes sure all three posts are queued. The empty journal then proves that Post
    // itself runs nothing, which matters because the journal has no lock.
    for (auto& thread : threads) thread.join();
    EXPECT_THAT(journal.events, IsEmpty());
    // Queued work makes a frame due at once, and the clock still stands at 0.
    EXPECT_THAT(app.NextWakeMs(), Optional(0));
    app.Frame();
    EXPECT_THAT(journal.events,
                ElementsAre("reply", "reply", "reply", "First.a update", "First.b update"));
}

TEST_F(AppTest, NextWakeFollowsTheCurrentScreen) {
    // No value means that nothing needs a frame. That holds both with no screen at all and with a
    // screen that has neither steps nor tweens.
    EXPECT_EQ(app.NextWakeMs(), std::nullopt);
    LoadFirst();
    EXPECT_EQ(app.NextWakeMs(), std::nullopt);
    // An empty function is allowed: WaitThen tests it before calling. The wake time is 0 + 700.
    Probe(0).WaitThen(700, {});
    EXPECT_THAT(app.NextWakeMs(), Optional(700));
}

TEST_F(AppTest, TheBackKeyIsSeenOnlyInTheFrameItWentDownIn) {
    LoadFirst();
    Probe(0).onUpdate = [this] { journal.Add(Platform::IsBackButton() ? "back" : "no back"); };
    Platform::NotifyBackKey();
    app.Frame();
    // Checked between the two frames, so the key has to be cleared by the end of the first one and
    // not just at the start of the second.
    EXPECT_FALSE(Platform::IsBackButton());
    app.Frame();
    EXPECT_THAT(journal.events, ElementsAre("First.a update", "back", "First.b update",
                                            "First.a update", "no back", "First.b update"));
}

TEST_F(AppTest, AScreenSizeChangeReachesTheCurrentSceneAndTheNextOne) {
    LoadFirst();
    app.SetScreenSize({1600, 1200});
    EXPECT_EQ(app.Current()->GetScene().ScreenSize(), (Vec2{1600, 1200}));
    // The size is given once and must be remembered by the app, since this scene is only built
    // afterwards.
    app.LoadScreen("Second");
    EXPECT_EQ(app.Current()->GetScene().ScreenSize(), (Vec2{1600, 1200}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(AppTest, WorkFromAnotherThreadRunsInTheNextFrameOnlyWhileItsScreenLives) {
    LoadFirst();
    const MainThreadPoster toFirst = app.Current()->PosterToMainThread();
    std::vector<std::string> ran;
    // The join lets the lambdas capture by reference, and it settles the order: the work is queued
    // before the check that nothing has run.
    std::thread([&] { toFirst([&] { ran.push_back("first, in time"); }); }).join();
    EXPECT_THAT(ran, IsEmpty()) << "nothing runs on the posting thread";
    app.Frame();
    EXPECT_THAT(ran, ElementsAre("first, in time"));

    // Posted while First is still current, then overtaken by the load. Work already queued is
    // dropped as well, not just work posted after the screen has gone.
    std::thread([&] { toFirst([&] { ran.push_back("first, too late"); }); }).join();
    app.LoadScreen("Second");
    app.Frame();
    EXPECT_THAT(ran, ElementsAre("first, in time")) << "the screen it was for has gone";
}

// A database reply may come after the whole app has gone, at the end of the program.
TEST(AppPosterTest, WorkPostedAfterTheAppHasGoneIsDropped) {
    VirtualClock clock;
    // Lives outside the block so that it outlasts the app; calling it afterwards must not touch
    // the app's queue.
    MainThreadPoster poster;
    {
        App app(clock, testing::TestAssetsDir());
        app.Register("First", [](Screen&) {});
        app.LoadScreen("First");
        poster = app.Current()->PosterToMainThread();
    }
    bool ran = false;
    std::thread([&] { poster([&] { ran = true; }); }).join();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
