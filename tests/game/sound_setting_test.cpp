// Every effect of the game screen obeys the sound setting, read at each play.
#include <gtest/gtest.h>

#include "engine/prefs/prefs_store.h"
#include "game_screen_fixture.h"

namespace vorlin::test {
namespace {

using SoundSetting = GameScreenTest;

// Each touch is asserted to have landed, so the empty sound list at the end cannot come from
// touches that missed.
TEST_F(SoundSetting, StoredOffSilencesEveryEffectEvenTheButton) {
    // The value goes straight into the store, past the setter, and before the game opens: this
    // also proves that a stored "0" reads as off.
    Store().SetString(PlayerPrefsUtils::soundSettingsStorageKey, "0");
    GameVC& game = OpenGame();
    ReachUserTurn();  // shuffle, table dealing, packets, sort
    ASSERT_TRUE(driver.Touch("Deck/DeckButton"));
    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton"));

    SetPosition({Cs({"Q-H", "J-C", "2-D", "9-S", "6-H", "7-S"}), Cs({"K-S", "K-D"}),
                 Cs({"5-H", "4-S", "3-C"})});
    ASSERT_TRUE(driver.TouchChild("TableCards", 0));
    ASSERT_TRUE(driver.TouchChild("TableCards", 1));
    ASSERT_TRUE(TouchHandCard(C("Q-H")));  // refused: the error sound
    ASSERT_TRUE(AlertShown());
    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton"));
    // The 5 and the 4 keep their marks through the refusal, so one more touch completes 5 + 4 + 3
    // = 12, which the jack takes and the queen does not.
    ASSERT_TRUE(driver.TouchChild("TableCards", 2));
    ASSERT_TRUE(TouchHandCard(C("J-C")));  // 5 + 4 + 3 clears the table: a notch
    ASSERT_EQ(game.GetMatch().GetPlayers().bottom.notches, 1);
    ReachUserTurn();  // the computer's move

    // One move of the user and one of the computer: the refused queen is not recorded.
    EXPECT_EQ(game.GetMatch().GetMoves().size(), 2u);
    EXPECT_TRUE(Sounds().empty()) << testing::PrintToString(Sounds());
}

TEST_F(SoundSetting, SwitchingItSilencesOrRestoresTheVeryNextEffect) {
    OpenGame();
    ReachUserTurn();
    const std::size_t mark = SoundCount();
    Prefs().SetSoundSettings(false);
    ASSERT_TRUE(driver.TouchChild("TableCards", 0));
    EXPECT_EQ(SoundsFrom(mark), std::vector<std::string>{});
    Prefs().SetSoundSettings(true);
    ASSERT_TRUE(driver.TouchChild("TableCards", 0));
    // Counted from the same mark as above, so both sounds belong to the second touch: a touch that
    // changes a mark sounds the button twice.
    EXPECT_EQ(SoundsFrom(mark), (std::vector<std::string>{"Audio/button", "Audio/button"}));
}

TEST_F(SoundSetting, TheNineEffectsAndTheirVolumes) {
    OpenGame();
    const std::vector<std::string> expected{
        "Audio/button", "Audio/singleDealing", "Audio/tripleDealing", "Audio/error", "Audio/move",
        "Audio/points", "Audio/shuffle",       "Audio/sort",          "Audio/swipe"};
    EXPECT_EQ(driver.Audio().LoadedClips(), expected);
    ASSERT_TRUE(driver.Touch("Deck/DeckButton"));
    // Reading back() of an empty list is undefined, so the test stops here if nothing was played.
    ASSERT_FALSE(driver.Audio().Plays().empty());
    EXPECT_EQ(driver.Audio().Plays().back(), (engine::PlayRecord{"Audio/button", 0.7f, 0}));
}

}  // namespace
}  // namespace vorlin::test
