// The home screen offers the saved game: a button between the title and the variant buttons,
// shown once they have landed, that continues the game on the game screen. Without a saved game,
// or with one that cannot be read, only new games are offered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "ai/whole_game.h"
#include "engine/prefs/prefs_test_support.h"
#include "saves/saved_game_store.h"
#include "shell/screen_box.h"
#include "shell/shell_fixture.h"
#include "support/headless_saving_game.h"

namespace vorlin::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::SizeIs;

SavedGame AReverseGameInItsSecondDealing() {
    SavedGame saved = SaveOfAGame(
        4,
        [](const SavedGame& s) {
            return s.point == SavePoint::dealt && s.match.GetCurrentDealing() == 2 &&
                   s.match.GetPlayerOnMoveTurn() == Position::bottom;
        },
        GameType::reverse);
    saved.strength = OpponentStrength::strong;
    saved.speed = AnimationSpeed::fast;
    return saved;
}

class ContinueButton : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        UsePrefsFile(folder.Path() / "prefs.json");
    }

    // Plays to the user's first turn, asks to go home, answers yes.
    void ExpectTheHomeQuestionTellsWhetherTheGameIsKept(bool savesToFile) {
        const std::string alert = "AlertPanel/AlertPopup/";
        OpenHome();
        driver.AdvanceMs(3000);
        ASSERT_TRUE(driver.Touch("RegularGameButton"));
        driver.AdvanceMs(100);
        ASSERT_EQ(ScreenName(), "GameScene");
        ASSERT_TRUE(driver.AdvanceUntil([&] { return Game().IsChoosingCardEnabled(); }, 20000));
        ASSERT_TRUE(driver.Touch("MenuButton"));
        ASSERT_TRUE(driver.Touch("MenuPanel/Menu/HomeButton"));
        EXPECT_EQ(driver.Text(alert + "Message"),
                  Services().texts.Get(savesToFile ? TranslationKey::homePageKeepsGameMessage
                                                   : TranslationKey::homePageMessage));
        ASSERT_TRUE(driver.Touch(alert + "Buttons/YesButton"));
        driver.AdvanceMs(3000);
        ASSERT_EQ(ScreenName(), "HomeScene");
        EXPECT_EQ(driver.IsVisible("ContinueButton"), savesToFile);
    }

    engine::testing::TempFolder folder;
};

TEST_F(ContinueButton, IsNotOfferedWithoutASavedGame) {
    OpenHome();
    // Long enough for the button to have appeared if a save existed, so its absence is not just a
    // matter of looking too early.
    driver.AdvanceMs(3000);
    EXPECT_FALSE(driver.IsVisible("ContinueButton"));
}

TEST_F(ContinueButton, ShowsOnceTheVariantButtonsHaveLandedInTheChosenLanguage) {
    CurrentSavedGame(Store()).Save(AReverseGameInItsSecondDealing());
    OpenHome();
    driver.AdvanceMs(HomeVC::buttonsMoveDelayMs + HomeVC::entryMoveMs - 50);
    EXPECT_FALSE(driver.IsVisible("ContinueButton"));
    driver.AdvanceMs(100);
    EXPECT_TRUE(driver.IsVisible("ContinueButton"));
    EXPECT_EQ(driver.Text("ContinueButton"), "NASTAVI IGRU");
    ASSERT_TRUE(driver.Touch("LanguageButtons/EnglishButton"));
    EXPECT_EQ(driver.Text("ContinueButton"), "CONTINUE GAME");
}

TEST_F(ContinueButton, ContinuesTheSavedGameWithoutStartingANewOne) {
    const SavedGame saved = AReverseGameInItsSecondDealing();
    CurrentSavedGame(Store()).Save(saved);
    OpenHome();
    driver.AdvanceMs(3000);
    log.clear();
    ASSERT_TRUE(driver.Touch("ContinueButton"));
    ASSERT_EQ(ScreenName(), "GameScene");
    EXPECT_THAT(log, Contains("saved game: continuing " + SavedGameToJson(saved).dump()));
    EXPECT_EQ(Prefs().GetGamesPlayedCount(), 0);
    EXPECT_EQ(Game().GetOpponentStrength(), OpponentStrength::strong);
    // The variant button shows the continued game's variant.
    EXPECT_EQ(driver.Text("GameTypeButton"), "KONTRA");
    ReachUserTurn();
    EXPECT_EQ(Game().GetMatch().GetMoves(), saved.match.GetMoves());
}

// A new game removes the save, so a variant button asks first: no keeps the save and the home
// screen, yes starts the new game and the save is gone.
TEST_F(ContinueButton, AVariantButtonAsksBeforeANewGameReplacesTheSave) {
    const std::string alert = "AlertPanel/AlertPopup/";
    for (const char* answer : {"NoButton", "YesButton"}) {
        SCOPED_TRACE(answer);
        const SavedGame saved = AReverseGameInItsSecondDealing();
        CurrentSavedGame(Store()).Save(saved);
        OpenHome();
        driver.AdvanceMs(3000);
        ASSERT_TRUE(driver.Touch("RegularGameButton"));
        ASSERT_TRUE(driver.IsVisible("AlertPanel"));
        EXPECT_EQ(driver.Text(alert + "Title"), "Nova igra");
        EXPECT_EQ(driver.Text(alert + "Message"),
                  "Imaš sačuvanu igru. Da li želiš da započneš novu? Sačuvana igra će biti "
                  "izgubljena.");
        driver.AdvanceMs(100);
        EXPECT_EQ(ScreenName(), "HomeScene");
        ASSERT_TRUE(driver.Touch(alert + "Buttons/" + answer));
        driver.AdvanceMs(100);
        if (std::string(answer) == "NoButton") {
            EXPECT_EQ(ScreenName(), "HomeScene");
            EXPECT_EQ(CurrentSavedGame(Store()).Load()->match, saved.match);
            EXPECT_TRUE(driver.IsVisible("ContinueButton"));
        } else {
            ASSERT_EQ(ScreenName(), "GameScene");
            EXPECT_EQ(Game().GetMatch().GetVariant(), GameType::regular);
            EXPECT_EQ(CurrentSavedGame(Store()).Load(), std::nullopt);
        }
    }
}

// The question before leaving says what happens to the game: against the computer it is saved
// and offered again; where nothing can be saved it is lost, as the question says.
TEST_F(ContinueButton, TheHomeQuestionSaysASavedGameIsKept) {
    ExpectTheHomeQuestionTellsWhetherTheGameIsKept(true);
}

TEST_F(ContinueButton, TheHomeQuestionSaysAGameNotSavedIsLost) {
    UsePrefsFile();
    ExpectTheHomeQuestionTellsWhetherTheGameIsKept(false);
}

TEST_F(ContinueButton, AnUnreadableSaveIsSetAsideAndOnlyNewGamesAreOffered) {
    // The JSON breaks off inside a string, so it cannot be parsed. The temporary stream closes at
    // the end of the statement, so the text is in the file before the home screen looks for it.
    std::ofstream(folder.Path() / "saved_game.json") << R"({"version": 1, "point": "dea)";
    OpenHome();
    driver.AdvanceMs(3000);
    EXPECT_FALSE(driver.IsVisible("ContinueButton"));
    // The bad file is kept under a new name that starts with this prefix, not deleted.
    EXPECT_THAT(folder.Matching("saved_game.json.corrupt-"), SizeIs(1));
    EXPECT_THAT(log, Contains(HasSubstr("saved game: ")));
    ASSERT_TRUE(driver.Touch("RegularGameButton"));
    EXPECT_EQ(ScreenName(), "GameScene");
}

TEST_F(ContinueButton, ASaveOfAGameTheRulesCouldNotHavePlayedIsSetAsideAndNotOffered) {
    // The computer's first card played twice: the record does not replay.
    nlohmann::json stored = SavedGameToJson(AReverseGameInItsSecondDealing());
    nlohmann::json& moves = stored["game"]["singleGames"][0]["moves"];
    moves[2]["card"] = moves[0]["card"];
    std::ofstream(folder.Path() / "saved_game.json") << stored.dump();
    OpenHome();
    driver.AdvanceMs(3000);
    EXPECT_FALSE(driver.IsVisible("ContinueButton"));
    EXPECT_THAT(folder.Matching("saved_game.json.corrupt-"), SizeIs(1));
    EXPECT_THAT(log, Contains(HasSubstr("the game does not replay: single game 1: move 3")));
    // A new game, saved at its first dealing, is what the home screen offers next time.
    ASSERT_TRUE(driver.Touch("RegularGameButton"));
    ReachUserTurn();
    EXPECT_EQ(Game().GetMatch().GetMoves().size(), 0u);
    ASSERT_TRUE(CurrentSavedGame(Store()).Load());
}

// At every window shape the button lies inside the window, below the title and above the
// variant buttons.
TEST_F(ContinueButton, FitsBetweenTheTitleAndTheVariantButtonsAtEveryShape) {
    CurrentSavedGame(Store()).Save(AReverseGameInItsSecondDealing());
    const auto box = [&](const std::string& path) { return BoxOnScreen(driver.Require(path)); };
    for (const engine::Vec2 window :
         {engine::Vec2{480, 800}, engine::Vec2{1080, 2340}, engine::Vec2{800, 600},
          engine::Vec2{1280, 720}, engine::Vec2{1920, 1080}, engine::Vec2{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(window.x)) + "x" +
                     std::to_string(static_cast<int>(window.y)));
        driver.GetApp().SetScreenSize(window);
        OpenHome();
        driver.AdvanceMs(2500);
        ASSERT_TRUE(driver.IsVisible("ContinueButton"));
        const ScreenBox button = box("ContinueButton");
        EXPECT_GE(button.left, 0);
        EXPECT_LE(button.right, window.x);
        EXPECT_LT(button.top, box("Title").bottom);
        EXPECT_GT(button.bottom, box("RegularGameButton").top);
        EXPECT_GT(button.bottom, box("ReverseGameButton").top);
    }
}

}  // namespace
}  // namespace vorlin::test
