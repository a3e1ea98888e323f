/*
 * Applies a series of edits to one small scene and takes the DrawSignature of its root before and
 * after each. An edit that shows must change the value; a second call on an untouched tree, or an
 * edit below an inactive element, must not. The edits pile up, so each is compared with the scene
 * the earlier ones left.
 */
#include "engine/sdl/draw_signature.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/scene.h"

namespace engine {
namespace {

TEST(DrawSignature, ChangesWithEverythingThatShowsAndNothingElse) {
    Scene scene("S");
    Element& label = scene.Root().AddChild("Label");
    label.SetSize({100, 30});
    label.Add(Text{.text = "Ti si na potezu."});
    Element& plate = scene.Root().AddChild("Plate");
    plate.Add(Image{.resourcePath = "Images/name_plate"});
    Element& hidden = scene.Root().AddChild("Hidden");
    hidden.SetActive(false);
    Element& inside = hidden.AddChild("Inside");

    // The order counts: hidden must be activated before inside is moved, or that move would not
    // show and its EXPECT_NE would fail.
    const std::function<void()> changes[] = {
        [&] { label.Edit<Text>()->text = "It's your turn."; },
        [&] {
            label.Edit<Text>()->color = {250, 206, 51, 255};
        },
        [&] {
            plate.Edit<Image>()->tint = {23, 70, 49, 255};
        },
        [&] { plate.Edit<Image>()->resourcePath = "Images/card_back"; },
        [&] {
            plate.SetLocalPosition({10, 0});
        },
        [&] { plate.SetRotation(6); },
        [&] {
            plate.SetScale({0.5f, 0.5f, 1});
        },
        [&] { hidden.SetActive(true); },
        [&] {
            inside.SetLocalPosition({5, 5});
        },  // now shown, so it counts
        [&] { plate.AddChild("New"); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        const std::size_t before = DrawSignature(scene.Root());
        EXPECT_EQ(DrawSignature(scene.Root()), before) << "stable";
        changes[i]();
        EXPECT_NE(DrawSignature(scene.Root()), before) << "change " << i;
    }
    hidden.SetActive(false);
    const std::size_t before = DrawSignature(scene.Root());
    // A real change of position, from {5, 5} to {7, 7}, so an equal signature means the inactive
    // parent kept it out.
    inside.SetLocalPosition({7, 7});
    EXPECT_EQ(DrawSignature(scene.Root()), before) << "below a hidden element nothing shows";
}

}  // namespace
}  // namespace engine
