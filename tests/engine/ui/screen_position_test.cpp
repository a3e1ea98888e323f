/*
 * Checks the conversion between an element's local units and screen pixels, both ways. A position
 * is an offset from the parent's centre; it is scaled by the parent, added up to the root and
 * multiplied by pixels per unit. The expected values are worked out for a reference screen of 800
 * by 600 units.
 */
#include <gtest/gtest.h>

#include "engine/ui/scene.h"

namespace engine {
namespace {

// A screen twice the reference size: every unit is two pixels.
class ScaledScreenTest : public testing::Test {
  protected:
    // 1600 / 800 and 1200 / 600 both give 2 pixels a unit.
    Scene scene{"S", {1600, 1200}};
};

TEST_F(ScaledScreenTest, OriginIsBottomLeftAndUnitsScaleToPixels) {
    // The root's position is its centre, half the screen each way.
    EXPECT_EQ(scene.Root().GetScreenPosition(), (Vec2{800, 600}));
    Element& e = scene.Root().AddChild("E");
    e.SetLocalPosition({-400, -300});
    EXPECT_EQ(e.GetScreenPosition(), (Vec2{0, 0})) << "the screen's bottom-left corner";
    e.SetLocalPosition({100, 50});
    // (400 + 100) * 2 = 1000 and (300 + 50) * 2 = 700.
    EXPECT_EQ(e.GetScreenPosition(), (Vec2{1000, 700}));
}

TEST_F(ScaledScreenTest, PixelSizesUseReferenceSize) {
    Element& deck = scene.Root().AddChild("Deck");
    deck.SetSize({120, 90});
    EXPECT_FLOAT_EQ(deck.GetPxHeight(), 180);
    EXPECT_FLOAT_EQ(deck.GetPxWidth(), 240);
    deck.SetScale({3, 3, 1});
    EXPECT_FLOAT_EQ(deck.GetPxHeight(), 180) << "the size in units, not the drawn size";
    // Unlike the two calls above, this one counts the scale: 120 * 2 * 3 = 720 and 90 * 2 * 3 =
    // 540.
    EXPECT_EQ(deck.GetScreenSize(), (Vec2{720, 540}));
}

TEST_F(ScaledScreenTest, ParentScaleScalesOffsetsButRotationDoesNot) {
    Element& parent = scene.Root().AddChild("Parent");
    parent.SetLocalPosition({10, 0});
    parent.SetScale({2, 3, 1});
    // If rotation turned offsets, the child would land elsewhere; the expected position leaves it
    // out.
    parent.SetRotation(90);
    Element& child = parent.AddChild("Child");
    child.SetLocalPosition({10, 10});
    // Units: (400 + 10 + 2 * 10, 300 + 3 * 10) = (430, 330).
    EXPECT_EQ(child.GetScreenPosition(), (Vec2{860, 660}));
    child.SetRotation(-90);
    // Rotations add up along the parents: 90 - 90 = 0.
    EXPECT_FLOAT_EQ(child.GetWorldRotation(), 0);
    EXPECT_EQ(child.GetWorldScale(), (Vec2{2, 3}));
}

TEST_F(ScaledScreenTest, SetScreenPositionIsTheInverse) {
    Element& parent = scene.Root().AddChild("Parent");
    // Puts the parent's centre at (400 - 50, 300 + 20) = (350, 320) units.
    parent.SetLocalPosition({-50, 20});
    parent.SetScale({0.5f, 0.5f, 1});
    Element& card = parent.AddChild("Card");
    card.SetScreenPosition({300, 900});
    EXPECT_EQ(card.GetScreenPosition(), (Vec2{300, 900}));
    // Units (150, 450) minus the parent's centre (350, 320), divided by its scale.
    EXPECT_EQ(card.LocalPosition(), (Vec2{-400, 260}));
}

TEST(ScreenSizeTest, ChangingTheScreenMovesPixelsNotUnits) {
    // Without a size the screen is the reference one, a pixel to a unit: 400 + 100 = 500.
    Scene scene{"S"};
    Element& e = scene.Root().AddChild("E");
    e.SetLocalPosition({100, 100});
    EXPECT_EQ(e.GetScreenPosition(), (Vec2{500, 400}));
    scene.SetScreenSize({400, 300});
    // Half the screen gives half a pixel a unit: 500 / 2 = 250 and 400 / 2 = 200.
    EXPECT_EQ(e.GetScreenPosition(), (Vec2{250, 200}));
    EXPECT_EQ(e.LocalPosition(), (Vec2{100, 100}));
}

}  // namespace
}  // namespace engine
