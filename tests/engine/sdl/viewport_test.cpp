/*
 * Checks the conversion between drawable points, whose y grows downwards, and screen pixels, whose
 * y grows upwards from the viewport's bottom edge.
 */
#include "engine/sdl/viewport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Viewport, DrawablePointsBecomeScreenPixelsFromTheBottomLeft) {
    const PixelRect viewport{100, 0, 800, 600};
    EXPECT_EQ(DrawableToScreen(viewport, {100, 600}), (Vec2{0, 0})) << "bottom-left corner";
    EXPECT_EQ(DrawableToScreen(viewport, {900, 0}), (Vec2{800, 600})) << "top-right corner";
    // 500 less the left bar of 100 is 400, and 600 - 150 is 450.
    EXPECT_EQ(DrawableToScreen(viewport, {500, 150}), (Vec2{400, 450}));
    EXPECT_LT(DrawableToScreen(viewport, {50, 300}).x, 0) << "in the left bar";
    for (Vec2 p : {Vec2{0, 0}, Vec2{123.5f, 77}, Vec2{800, 600}}) {
        EXPECT_EQ(DrawableToScreen(viewport, ScreenToDrawable(viewport, p)), p);
    }
}

}  // namespace
}  // namespace engine
