/*
 * Runs a table of wanted sizes and usable areas through the fitting function and compares each
 * result exactly.
 */
#include "engine/sdl/window_fit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FitWindowToScreen, AnUprightWindowShrinksToTheScreenKeepingItsShape) {
    struct Case {
        const char* name;
        WindowSize wanted, usable, fitted;
    };
    // Expected sizes fill at most nine tenths of the usable area, fractions dropped: 728 * 0.9
    // gives 655, and 655.2 * 450 / 800 gives 368; a zero area leaves the wanted size unchanged.
    const Case cases[] = {
        {"fits", {450, 800}, {1920, 1040}, {450, 800}},
        {"a laptop's low screen", {450, 800}, {1366, 728}, {368, 655}},
        {"narrow and low", {450, 800}, {400, 600}, {303, 540}},
        {"the area not known", {450, 800}, {0, 0}, {450, 800}},
        {"exactly the share", {450, 800}, {500, 889}, {450, 800}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitWindowToScreen(c.wanted, c.usable), c.fitted) << c.name;
    }
}

}  // namespace
}  // namespace engine
