// The pace of a game: chosen in the menu, stored, and fixed when a game starts.
#include <gtest/gtest.h>

#include "game_screen_fixture.h"
#include "game_timeline.h"

namespace vorlin::test {
namespace {

class AnimationSpeedTest : public GameScreenTest {
  protected:
    // The ms from now to the first turn of the game, when the hands are drawn.
    std::int64_t FirstTurnAfterOpening() {
        const std::int64_t opened = driver.NowMs();
        EXPECT_TRUE(driver.AdvanceUntil([&] { return driver.Require("BPCards").ChildCount() == 6; },
                                        20000));
        return driver.NowMs() - opened;
    }
    std::string SpeedLabel() { return driver.Text("MenuPanel/Menu/AnimationSpeedButton/Label"); }
};

TEST_F(AnimationSpeedTest, TheMenuSwitchesThePaceForTheNextGameAndKeepsIt) {
    OpenGame();
    EXPECT_EQ(SpeedLabel(), "BRZE ANIMACIJE");
    ASSERT_TRUE(driver.Touch("MenuButton"));
    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/AnimationSpeedButton"));
    EXPECT_EQ(Prefs().GetAnimationSpeed(), AnimationSpeed::fast);
    EXPECT_EQ(SpeedLabel(), "NORMALNE ANIMACIJE");
    EXPECT_EQ(AlertTitle(), "Brze animacije");
    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton"));
    ASSERT_TRUE(driver.Touch("MenuPanel/MenuBackgroundButton"));
    // The game under way keeps the pace it started with.
    EXPECT_EQ(FirstTurnAfterOpening(), Timeline::firstTurn);

    // The next one plays fast: its first move comes after about three seconds.
    OpenGame();
    EXPECT_EQ(FirstTurnAfterOpening(), Timeline::firstTurn * 2 / 5);
    EXPECT_LE(Timeline::firstTurn * 2 / 5, 3300);
}

TEST_F(AnimationSpeedTest, AStoredValueItDoesNotKnowReadsAsNormal) {
    Store().SetString(PlayerPrefsUtils::animationSpeedStorageKey, "warp");
    EXPECT_EQ(Prefs().GetAnimationSpeed(), AnimationSpeed::normal);
    OpenGame();
    EXPECT_EQ(FirstTurnAfterOpening(), Timeline::firstTurn);
}

}  // namespace
}  // namespace vorlin::test
