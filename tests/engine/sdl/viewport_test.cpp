#include "engine/sdl/viewport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Viewport, TheReferenceLayoutFitsAndTheRestIsBars) {
    const struct {
        int w;
        int h;
        PixelRect viewport;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1600, 1200, {0, 0, 1600, 1200}},
        {1000, 600, {100, 0, 800, 600}},  // wide: bars left and right
        {800, 1000, {0, 200, 800, 600}},  // tall (a phone held upright): bars above and below
        {1920, 1080, {240, 0, 1440, 1080}},
        {801, 600, {0, 0, 800, 600}},  // an odd pixel goes to the right-hand bar
        {0, 600, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LetterboxViewport(c.w, c.h), c.viewport) << c.w << "x" << c.h;
    }
}

TEST(Viewport, DrawablePointsBecomeScreenPixelsFromTheBottomLeft) {
    const PixelRect viewport{100, 0, 800, 600};
    EXPECT_EQ(DrawableToScreen(viewport, {100, 600}), (Vec2{0, 0})) << "bottom-left corner";
    EXPECT_EQ(DrawableToScreen(viewport, {900, 0}), (Vec2{800, 600})) << "top-right corner";
    EXPECT_EQ(DrawableToScreen(viewport, {500, 150}), (Vec2{400, 450}));
    EXPECT_LT(DrawableToScreen(viewport, {50, 300}).x, 0) << "in the left bar";
    for (Vec2 p : {Vec2{0, 0}, Vec2{123.5f, 77}, Vec2{800, 600}}) {
        EXPECT_EQ(DrawableToScreen(viewport, ScreenToDrawable(viewport, p)), p);
    }
}

}  // namespace
}  // namespace engine
