/*
 * Checks how a button's pointer look changes colours and how look and lift reach the elements
 * inside it. The first tests call the colour and inheritance functions directly; the last draws a
 * scene and reads pixels back, so that it also covers the path from the button to a picture held
 * below it.
 */
#include "engine/sdl/button_look.h"

#include "rendered_scene_fixture.h"

namespace engine::test {
namespace {

TEST(ButtonLook, PressedDarkensHoveredLightensNormalLeavesAlone) {
    const Color green{40, 120, 80, 255};
    EXPECT_EQ(TintFor(green, PointerLook::normal), green);
    EXPECT_EQ(TintFor(green, PointerLook::hovered), green) << "lightened by a second pass";
    const Color pressed = TintFor(green, PointerLook::pressed);
    EXPECT_LT(pressed.g, green.g);
    EXPECT_EQ(pressed.a, 255) << "no more see-through than before";
    EXPECT_EQ(HighlightAlpha(green, PointerLook::normal), 0);
    EXPECT_EQ(HighlightAlpha(green, PointerLook::pressed), 0);
    EXPECT_GT(HighlightAlpha(green, PointerLook::hovered), 0);
    // FillFor puts the whole change into one colour, so hovered is lighter here, whereas a picture
    // gets it from an unchanged tint plus a highlight.
    EXPECT_GT(FillFor(green, PointerLook::hovered).r, green.r);
    EXPECT_LT(FillFor(green, PointerLook::pressed).r, green.r);
}

TEST(ButtonLook, AButtonPassesItsLookAndLiftToWhatItHolds) {
    const Button lifted{.look = PointerLook::hovered, .lift = 5};
    // The second argument is the scale: a lift of 5 at scale 2 gives 10 pixels.
    const ButtonLook below = LookBelow(&lifted, 2, {});
    EXPECT_EQ(below.look, PointerLook::hovered);
    EXPECT_EQ(below.liftPixels, 10);
    EXPECT_EQ(LookBelow(nullptr, 2, below).liftPixels, 10) << "a plain child passes it on";
    const Button resting{.lift = 5};
    EXPECT_EQ(LookBelow(&resting, 2, {}).liftPixels, 0) << "no lift while nothing points at it";
}

using ButtonLookRenderTest = RenderedSceneTest;

TEST_F(ButtonLookRenderTest, EveryPictureOfAButtonShowsItsLook) {
    // A card-like button without a picture of its own, holding a picture, as the table cards do.
    Element& button = scene.Root().AddChild("Button");
    button.SetSize({100, 60});
    button.Add(Button{.lift = 10});
    // The button draws nothing itself, so any change of pixels proves that the look was handed
    // down to this child.
    Element& picture = button.AddChild("Image");
    picture.SetSize({100, 60});
    picture.Add(Image{"Images/plain"});

    Draw(800, 600);
    // The picture is 60 high and centred on 300, so it covers rows 270 to 330 at rest and 260 to
    // 320 when lifted. Row 300 lies in both ranges, which makes the three colours comparable.
    const Color normal = At(400, 300);
    ASSERT_EQ(normal, kFillColor);

    button.SetPointerLook(PointerLook::pressed);
    Draw(800, 600);
    const Color pressed = At(400, 300);
    EXPECT_LT(pressed.r + pressed.g + pressed.b, normal.r + normal.g + normal.b) << "darker";
    EXPECT_EQ(At(400, 325), (Color{0, 0, 0, 255})) << "lifted by 10: it ends at 320, not 330";
    EXPECT_EQ(At(400, 262), pressed) << "and starts at 260, not 270";

    button.SetPointerLook(PointerLook::hovered);
    Draw(800, 600);
    const Color hovered = At(400, 300);
    EXPECT_GT(hovered.r, normal.r);
    EXPECT_GT(hovered.g, normal.g);
    EXPECT_GT(hovered.b, normal.b) << "lighter in every colour";
}

}  // namespace
}  // namespace engine::test
