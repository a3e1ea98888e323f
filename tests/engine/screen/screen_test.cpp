/*
 * Checks a single Screen without an App around it: the order of controller events, the order of
 * work within a frame, the next wake time and the teardown. The fixture parses a small scene text
 * and hands the screen a virtual clock and a recording host. Probe controllers write to a journal
 * that outlives the screen, so even entries made during destruction can be compared.
 */
#include "engine/screen/screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/screen/element_tweens.h"
#include "engine/screen/screen_probe.h"
#include "engine/tasks/clock.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/tree_edit.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Journal;
using ::testing::Optional;
using testing::ProbeController;

class RecordingHost : public ScreenHost {
  public:
    // Only notes the name; the screen under test stays as it is, which is enough to see that it
    // passed the request on.
    void LoadScreen(const std::string& name) override { requested.push_back(name); }
    std::vector<std::string> requested;
};

constexpr const char* kScene = R"({
  "children": [
    { "name": "Card", "position": [-100, 50], "size": [70, 100] },
    { "name": "Hand", "size": [400, 120] }
  ]
})";

class ScreenTest : public ::testing::Test {
  protected:
    ScreenTest()
        : screen(std::make_unique<Screen>(ParseScene("Board", kScene, "test"), clock, host)) {}

    ProbeController& Add(const std::string& name) {
        return screen->AddController<ProbeController>(name, journal);
    }
    Element& Card() { return screen->GetScene().Require("Card"); }

    VirtualClock clock;
    RecordingHost host;
    Journal journal;
    // Held by pointer so that a test can destroy it early. It comes last because its construction
    // needs the clock and the host, and its controllers write to the journal as they are
    // destroyed.
    std::unique_ptr<Screen> screen;
};

TEST_F(ScreenTest, EveryControllerIsCreatedBeforeAnyIsStartedInTheOrderAdded) {
    Add("a");
    Add("b");
    screen->Start();
    EXPECT_THAT(journal.events, ElementsAre("a created", "b created", "a started", "b started"));
}

TEST_F(ScreenTest, AFrameRunsDueStepsThenTweensThenUpdatesThenFreesDestroyedElements) {
    ProbeController& probe = Add("a");
    Element& card = Card();
    const Vec2 start = card.GetScreenPosition();
    probe.WaitThen(100, [&] {
        journal.Add(card.GetScreenPosition() == start ? "step: card at start" : "step: card moved");
    });
    // With no delay and a duration of 100, the tween ends in the very frame in which the step
    // falls due. The positions seen by the step and by the update therefore tell which ran first.
    MoveTo(*screen, card, 10.0f, std::nullopt, 0, 100, Easing::linear);
    probe.onUpdate = [&] {
        journal.Add("card at x " + std::to_string(static_cast<int>(card.GetScreenPosition().x)));
        Destroy(screen->GetScene().Require("Hand"));
    };
    clock.Set(100);
    screen->Frame();
    // The step saw the card where it was; the update saw it where the tween put it.
    EXPECT_THAT(journal.events, ElementsAre("a step resumed", "step: card at start",
                                            "a step frame ended", "a update", "card at x 10"));
    // Hand was destroyed during the update of this same frame, so a count of zero shows that
    // freeing comes after the updates and does not wait for the next frame.
    EXPECT_EQ(screen->GetScene().PendingFrees(), 0u);
}

TEST_F(ScreenTest, NextWakeIsTheEarliestOfStepsAndTweens) {
    EXPECT_EQ(screen->NextWakeMs(), std::nullopt);

    ProbeController& probe = Add("a");
    probe.WaitThen(600, {});
    EXPECT_THAT(screen->NextWakeMs(), Optional(600));

    // The rotation waits until 300 and ends at 1300. Its start is nearer than the step at 600, so
    // it sets the wake time; once it moves, each frame is due at the present time.
    RotateBy(*screen, Card(), 1, 300, 1000);
    EXPECT_THAT(screen->NextWakeMs(), Optional(300));

    clock.Set(350);  // the rotation is moving: the next frame is due now
    screen->Frame();
    EXPECT_THAT(screen->NextWakeMs(), Optional(350));

    clock.Set(1300);  // the rotation ends in this frame, and the step resumed at its time
    screen->Frame();
    EXPECT_EQ(screen->NextWakeMs(), std::nullopt);
}

TEST_F(ScreenTest, ATweenOfADestroyedElementNoLongerWakesTheScreen) {
    MoveTo(*screen, Card(), 0.0f, 0.0f, 500, 100);
    // Without this the answer would be 500, the end of the delay. No frame runs in between, so the
    // query itself has to leave out tweens whose element is gone.
    Destroy(Card());
    EXPECT_EQ(screen->NextWakeMs(), std::nullopt);
}

TEST_F(ScreenTest, DestroyingTheScreenEndsItsStepsWhileTheControllersStillLive) {
    ProbeController& probe = Add("a");
    probe.WaitThen(600, {});
    Vec2 outside{1, 2};
    screen->Tweens().MoveTo({[&] { return outside; }, [&](Vec2 v) { outside = v; }, {}}, 50.0f,
                            50.0f, {0, 1000, Easing::linear});
    // The step is a coroutine that uses its controller's members, so its frame must go before the
    // controller does. There is no "step resumed" entry because it is destroyed while waiting, not
    // run to its end. The tween likewise must not jump to its target.
    screen.reset();
    EXPECT_THAT(journal.events, ElementsAre("a step frame ended", "a destroyed"));
    EXPECT_EQ(outside, (Vec2{1, 2}));
}

TEST_F(ScreenTest, LoadingAScreenAsksTheHost) {
    screen->LoadScreen("Second");
    EXPECT_THAT(host.requested, ElementsAre("Second"));
}

}  // namespace
}  // namespace engine
