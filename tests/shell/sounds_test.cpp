// Each screen owns its nine effect players: they are made with the screen and go with it.
#include "shell/sounds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/shell_fixture.h"

namespace vorlin::test {
namespace {

using SoundsOfScreens = ShellTest;

std::set<std::string> Distinct(const std::vector<std::string>& clips) {
    return {clips.begin(), clips.end()};
}

TEST_F(SoundsOfScreens, OnlyTheCurrentScreensPlayersAreLoaded) {
    OpenHome();
    EXPECT_EQ(driver.Audio().LoadedClips().size(), 9u);
    EXPECT_EQ(Distinct(driver.Audio().LoadedClips()).size(), 9u);

    ASSERT_TRUE(driver.Touch("RegularGameButton"));
    ASSERT_EQ(ScreenName(), "GameScene");
    EXPECT_EQ(driver.Audio().LoadedClips().size(), 9u) << "the home screen's players went with it";

    ASSERT_TRUE(driver.Touch("MenuButton"));
    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/HomeButton"));
    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/YesButton"));
    ASSERT_EQ(ScreenName(), "HomeScene");
    EXPECT_EQ(driver.Audio().LoadedClips().size(), 9u) << "the game screen's players went with it";
    EXPECT_NE(Sounds::buttonAudio, nullptr);
}

TEST(SoundSet, ItsFieldsAreClearedWhenItGoesAndNotBefore) {
    engine::PrefsStore store;
    const PlayerPrefsUtils prefs(store);
    std::unique_ptr<Sounds::Set> first = Sounds::InitSounds(prefs);
    Sounds::Effect firstMove = Sounds::moveAudio;
    ASSERT_NE(firstMove, nullptr);
    std::unique_ptr<Sounds::Set> second = Sounds::InitSounds(prefs);
    EXPECT_NE(Sounds::moveAudio, firstMove) << "the screen created last plays";
    // The older set goes after the newer one was made: the fields keep the newer players.
    first.reset();
    EXPECT_NE(Sounds::moveAudio, nullptr);
    second.reset();
    for (Sounds::Effect effect :
         {Sounds::buttonAudio, Sounds::singleDealingAudio, Sounds::tripleDealingAudio,
          Sounds::errorAudio, Sounds::moveAudio, Sounds::pointsAudio, Sounds::shuffleAudio,
          Sounds::sortAudio, Sounds::swipeAudio}) {
        EXPECT_EQ(effect, nullptr);
    }
    Sounds::PlaySound(Sounds::moveAudio);  // nothing to play, and no crash
}

}  // namespace
}  // namespace vorlin::test
