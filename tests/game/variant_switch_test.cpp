// The variant switch on the game screen, through touches: No keeps the game, Yes stores the
// other variant and starts a game of it on a freshly loaded screen after the interstitial.
#include <gtest/gtest.h>

#include <memory>

#include "advertising_fixture.h"
#include "stats/firebase_storage_type.h"

namespace vorlin::test {
namespace {

// Treats the variant as two-valued: whatever is not regular maps to regular here and to the
// reverse kind in StartedKind, so a third GameType would need both helpers changed.
GameType Other(GameType type) {
    return type == GameType::regular ? GameType::reverse : GameType::regular;
}

const std::string& StartedKind(GameType type) {
    return type == GameType::regular ? FirebaseStorageType::GAMES_STARTED_REGULAR
                                     : FirebaseStorageType::GAMES_STARTED_REVERSE;
}

class VariantSwitch : public AdvertisingTest {
  protected:
    // A game of the variant, with the user on move and both ads loaded.
    void StartGame(GameType type) {
        // The preference is stored before the game opens because it is the only way the requested
        // variant reaches the new game.
        Prefs().SetGameType(type);
        OpenGameWithAdsLoaded();
        ReachUserTurn();
    }

    // Touches the switch and checks the question it asks about the variant being played.
    void AskToSwitch(GameType from) {
        // A failed ASSERT leaves only this helper, not the calling test, which runs on to its own
        // ASSERT on the Yes or No button.
        ASSERT_TRUE(driver.Touch("GameTypeButton"));
        ASSERT_TRUE(AlertShows(TranslationKey::gameTypeTitle,
                               from == GameType::regular ? TranslationKey::gameTypeRegularMessage
                                                         : TranslationKey::gameTypeReverseMessage))
            << AlertTitle() << " / " << AlertMessage();
    }

    // The switch shows the variant: its name and only its picture.
    void ExpectSwitchShows(GameType type) {
        const bool regular = type == GameType::regular;
        EXPECT_EQ(driver.Text("GameTypeButton/Label"),
                  Services().texts.Get(regular ? TranslationKey::regularGame
                                               : TranslationKey::reverseGame));
        EXPECT_EQ(driver.IsVisible("GameTypeButton/RegularImage"), regular);
        EXPECT_EQ(driver.IsVisible("GameTypeButton/ReverseImage"), !regular);
    }

    // Kept across a reload: expires with the screen it came from.
    std::weak_ptr<const bool> ScreenToken() { return driver.Require("EndPanel").AliveToken(); }
};

TEST_F(VariantSwitch, NoChangesNothing) {
    for (GameType type : {GameType::regular, GameType::reverse}) {
        SCOPED_TRACE(ToString(type));
        // Both variants run in one test body, so each pass needs a clean start: the played count
        // is expected to be 1 again in the second pass.
        StartAfresh();
        StartGame(type);
        GameVC& game = Game();
        // Copied by value, so the later comparison is with the hand as it was before the switch
        // was touched.
        const Cards hand = game.GetMatch().GetPlayers().bottom.cards;
        // Taken once the game is under way, so the records of its start are already included and
        // anything added by asking or answering No shows up as a difference.
        const std::size_t recorded = records.size();
        const auto screen = ScreenToken();

        AskToSwitch(type);
        ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/NoButton"));
        EXPECT_FALSE(AlertShown());
        Settle();
        // Lets a second pass between two settles, so that a delayed reload or advertisement would
        // turn up before the checks below.
        driver.AdvanceMs(1000);
        Settle();

        EXPECT_EQ(Prefs().GetGameType(), type);
        ExpectSwitchShows(type);
        EXPECT_FALSE(InterstitialShown());
        // Needed beside the address comparison that follows, since a new screen could be allocated
        // where the old one stood.
        EXPECT_FALSE(screen.expired());
        EXPECT_EQ(&Game(), &game);
        EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cards, hand);
        EXPECT_TRUE(game.IsChoosingCardEnabled()) << "the user is still on move";
        EXPECT_EQ(records.size(), recorded);
        EXPECT_EQ(Prefs().GetGamesPlayedCount(), 1);
    }
}

TEST_F(VariantSwitch, YesStartsAGameOfTheOtherVariantOnAReloadedScreenAfterTheInterstitial) {
    for (GameType type : {GameType::regular, GameType::reverse}) {
        SCOPED_TRACE(ToString(type));
        StartAfresh();
        StartGame(type);
        // Plants a score of 12 in the old match, so that finding the list empty later proves the
        // match was replaced and not carried over.
        EditMatch([](MatchParts& match) { match.players.bottom.singleGamePoints = {12}; });
        const auto screen = ScreenToken();

        AskToSwitch(type);
        ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/YesButton"));
        EXPECT_EQ(Prefs().GetGameType(), Other(type));
        ExpectSwitchShows(Other(type));
        ASSERT_TRUE(InterstitialShown());
        // Time alone must not trigger the reload: after 2000 ms with the interstitial still open,
        // the old screen is alive and the count is still 1.
        driver.AdvanceMs(2000);
        EXPECT_FALSE(screen.expired()) << "the old game waits behind the advertisement";
        EXPECT_EQ(Prefs().GetGamesPlayedCount(), 1);

        CloseInterstitial();
        EXPECT_TRUE(screen.expired()) << "the game screen is loaded afresh";
        EXPECT_FALSE(InterstitialShown());
        ExpectSwitchShows(Other(type));
        EXPECT_TRUE(Game().GetMatch().GetPlayers().bottom.singleGamePoints.empty());
        // One game from StartGame plus one from the switch.
        EXPECT_EQ(Prefs().GetGamesPlayedCount(), 2);
        // Each kind is recorded once per pass: starting from regular, one regular start comes from
        // StartGame and one reverse start from the reload.
        EXPECT_EQ(RecordsOf(StartedKind(type)).size(), 1u);
        EXPECT_EQ(RecordsOf(StartedKind(Other(type))).size(), 1u);
        EXPECT_TRUE(AdErrorKinds().empty());
        ReachUserTurn();
    }
}

TEST_F(VariantSwitch, YesWithNoInterstitialToShowReloadsAtOnceAndCountsTheMiss) {
    // Set before StartGame, so the failure is already in force when the game opens and requests
    // its ads.
    engine::AdsTesting::SetFailure(engine::AdFormat::interstitial, engine::AdFailure::NoFill());
    StartGame(GameType::regular);
    const auto screen = ScreenToken();

    AskToSwitch(GameType::regular);
    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/YesButton"));
    EXPECT_FALSE(InterstitialShown());
    // Checked straight after the touch, with no time advanced and no advertisement to close, so
    // the reload cannot be waiting for either.
    EXPECT_TRUE(screen.expired());
    EXPECT_EQ(Prefs().GetGameType(), GameType::reverse);
    ExpectSwitchShows(GameType::reverse);
    EXPECT_EQ(CountOf(FirebaseStorageType::ADERR_INTLOAD), 1u);
    EXPECT_EQ(RecordsOf(FirebaseStorageType::GAMES_STARTED_REVERSE).size(), 1u);
    ReachUserTurn();
}

}  // namespace
}  // namespace vorlin::test
