// The game screen tells the player that progress is not being saved at the user's turn, when
// the game waits for the user anyway: never while cards are dealt or the computer plays, and
// once a run however many saves fail after it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/prefs/unsaved_writes.h"
#include "game/game_screen_fixture.h"
#include "settings/player_prefs_utils.h"

namespace vorlin::test {
namespace {

class UnsavedProgressInPlay : public GameScreenTest {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        // The preferences and the saved game beside them: neither can be written (root ignores
        // permission bits, so the folder's parent is a plain file).
        engine::testing::WriteFile(folder.Path() / "plain", "not a folder");
        UsePrefsFile(folder.Path() / "plain" / "prefs.json");
        Prefs().SetLanguage(Language::english);
    }
    void TearDown() override {
        GameScreenTest::TearDown();
        engine::UnsavedWrites::Reset();
    }

    int AlertsShownUntil(const std::function<bool()>& done) {
        int shown = 0;
        while (PlayByDiscardingUntil([&] { return done() || AlertShown(); })) {
            if (done()) break;
            ++shown;
            if (!driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton")) break;
        }
        return shown;
    }

    engine::testing::TempFolder folder;
};

TEST_F(UnsavedProgressInPlay, IsShownAtTheUsersTurnOnceAndThePlayGoesOn) {
    OpenGame();
    ASSERT_TRUE(driver.AdvanceUntil([&] { return Game().IsDealingCards(); }, 10000));
    EXPECT_TRUE(engine::UnsavedWrites::Any()) << "the game's start was not kept";
    EXPECT_FALSE(AlertShown()) << "the deal is not interrupted";

    ReachUserTurn(30000);
    ASSERT_TRUE(AlertShown());
    EXPECT_EQ(AlertTitle(), "Progress not saved");
    EXPECT_THAT(AlertMessage(), ::testing::StartsWith("Progress is not being saved"));
    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton"));

    // Every move's save fails from now on; the rest of the deck plays without a word of it.
    log.clear();
    EXPECT_EQ(AlertsShownUntil([&] { return driver.IsVisible("EndPanel"); }), 0);
    EXPECT_TRUE(driver.IsVisible("EndPanel"));
    const auto lostSaves = std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.starts_with("saved game: cannot");
    });
    EXPECT_GE(lostSaves, 10);
}

}  // namespace
}  // namespace vorlin::test
