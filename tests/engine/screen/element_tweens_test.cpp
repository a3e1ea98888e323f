/*
 * Checks that MoveTo and RotateBy animate an element in screen pixels on its screen's clock, and
 * that they leave it alone once it is destroyed. RunTo sets the clock and runs one frame, so an
 * element is seen only at the times a test names.
 */
#include "engine/screen/element_tweens.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/tasks/clock.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/tree_edit.h"

namespace engine {
namespace {

class NoHost : public ScreenHost {
  public:
    void LoadScreen(const std::string&) override {}
};

// A screen twice the reference size, so that pixels and layout units differ.
class ElementTweensTest : public ::testing::Test {
  protected:
    void RunTo(std::int64_t ms) {
        clock.Set(ms);
        screen.Frame();
    }

    VirtualClock clock;
    NoHost host;
    // Must follow the clock and host it refers to, and precede the two element references taken
    // from its scene.
    Screen screen{ParseScene("Board",
                             R"({"children": [
                                   { "name": "Deck", "position": [-300, 0], "size": [70, 100],
                                     "rotation": -90 },
                                   { "name": "Slot", "position": [100, -200], "size": [70, 100] }
                                 ]})",
                             "test", {1600, 1200}),
                  clock, host};
    Element& deck = screen.GetScene().Require("Deck");
    Element& slot = screen.GetScene().Require("Slot");
};

TEST_F(ElementTweensTest, AFlightToASlotLandsOnItsScreenPositionUpright) {
    const Vec2 target = slot.GetScreenPosition();
    MoveTo(screen, deck, target.x, target.y, 100, 1000);
    // The amount is in turns while the scene file uses degrees: 0.25 of a turn is 90, which brings
    // -90 to 0.
    RotateBy(screen, deck, 0.25f, 100, 1000);
    RunTo(100);
    // At scale 2, x is (400 - 300) * 2 = 200 and y is the middle of 1200.
    EXPECT_EQ(deck.GetScreenPosition(), (Vec2{200, 600}));  // held through the delay
    RunTo(600);
    EXPECT_NE(deck.GetScreenPosition(), target);
    RunTo(1100);
    EXPECT_EQ(deck.GetScreenPosition(), target);
    EXPECT_FLOAT_EQ(deck.Rotation(), 0);
}

TEST_F(ElementTweensTest, AMoveOfOnlyYKeepsTheElementsX) {
    // backOut overshoots its target on the way, so x is checked at each step and not only at the
    // end.
    MoveTo(screen, deck, std::nullopt, 900.0f, 0, 300, Easing::backOut);
    for (std::int64_t t = 0; t <= 300; t += 50) {
        RunTo(t);
        EXPECT_FLOAT_EQ(deck.GetScreenPosition().x, 200) << "at " << t;
    }
    EXPECT_FLOAT_EQ(deck.GetScreenPosition().y, 900);
}

TEST_F(ElementTweensTest, ADestroyedElementIsNeitherReadNorWritten) {
    MoveTo(screen, deck, 0.0f, 0.0f, 0, 500);
    RotateBy(screen, deck, 1, 200, 500);
    RunTo(100);
    Destroy(deck);
    screen.GetScene().CollectGarbage();  // the element's memory is gone now
    // At 300 the move (0 to 500) and the rotation (200 to 700) would both be running; at 1000 both
    // would be over.
    RunTo(300);
    RunTo(1000);
    EXPECT_TRUE(screen.Tweens().IsIdle());
}

}  // namespace
}  // namespace engine
