// A store that cannot write its file (a full disk, a folder that cannot be made) keeps what it
// holds in memory: the player is told so once a run, in the chosen language, at a moment that
// does not cut into play.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/prefs/unsaved_writes.h"
#include "settings/player_prefs_utils.h"
#include "shell/shell_fixture.h"
#include "text/translations.h"

namespace vorlin::test {
namespace {

class UnsavedProgress : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Root ignores permission bits: the folder cannot be made, its parent is a plain file.
        engine::testing::WriteFile(folder.Path() / "plain", "not a folder");
        UsePrefsFile(folder.Path() / "plain" / "prefs.json");
    }
    void TearDown() override {
        ShellTest::TearDown();
        engine::UnsavedWrites::Reset();
    }

    engine::testing::TempFolder folder;
};

TEST_F(UnsavedProgress, TheHomeScreenTellsOnceInTheChosenLanguage) {
    const struct {
        Language language;
        const char* title;
        const char* start;
    } cases[] = {
        {Language::serbian, "Napredak nije sačuvan",
         "Napredak se ne čuva: memorija uređaja nije dostupna za upis."},
        {Language::english, "Progress not saved",
         "Progress is not being saved: the device's storage cannot be written."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.language));
        engine::UnsavedWrites::Reset();
        OpenHome();
        driver.AdvanceMs(3000);
        EXPECT_FALSE(AlertShown()) << "nothing was written yet";

        // The choice fails to reach the file, yet holds for the run.
        Prefs().SetLanguage(c.language);
        driver.RunFrame();
        ASSERT_TRUE(AlertShown());
        EXPECT_EQ(AlertTitle(), c.title);
        EXPECT_THAT(AlertMessage(), ::testing::StartsWith(c.start));
        ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton"));
        EXPECT_FALSE(AlertShown());

        // Every later write fails as well, and the player is not told again.
        ASSERT_TRUE(driver.Touch("LanguageButtons/EnglishButton"));
        ASSERT_TRUE(driver.Touch("LanguageButtons/SerbianButton"));
        driver.AdvanceMs(1000);
        EXPECT_FALSE(AlertShown());
        OpenHome();
        driver.AdvanceMs(3000);
        EXPECT_FALSE(AlertShown());
    }
}

// A write lost while the player is already looking at a dialog: the notice waits its turn.
TEST_F(UnsavedProgress, TheNoticeWaitsForTheDialogOnTheScreen) {
    OpenHome();
    driver.AdvanceMs(3000);
    engine::Element& waiting = driver.Require("WaitingPanel");
    waiting.SetActive(true);
    Prefs().SetSoundSettings(false);
    driver.AdvanceMs(1000);
    EXPECT_FALSE(AlertShown());

    waiting.SetActive(false);
    driver.RunFrame();
    EXPECT_TRUE(AlertShown());
    EXPECT_EQ(AlertTitle(), "Napredak nije sačuvan");
}

// Leaving for the game screen in the frame of the lost write: the notice goes with the screen
// unread, so it waits for the next.
TEST_F(UnsavedProgress, ANoticeDueWhileTheGameScreenOpensIsShownThere) {
    OpenHome();
    driver.AdvanceMs(3000);
    ASSERT_TRUE(driver.Touch("RegularGameButton"));  // stores the variant: a lost write
    driver.RunFrame();
    ASSERT_EQ(ScreenName(), "GameScene");
    ReachUserTurn(30000);
    EXPECT_TRUE(AlertShown());
    EXPECT_EQ(AlertTitle(), "Napredak nije sačuvan");
}

}  // namespace
}  // namespace vorlin::test
