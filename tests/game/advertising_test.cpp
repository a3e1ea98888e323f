/*
 * Plays the game screen by touches and a driven clock, and checks when an ad comes between the
 * player and the next game, what a watched rewarded ad earns, and what is recorded when an ad
 * fails. The three suite names are aliases of one fixture, so the tests share its driver, helpers,
 * preferences and records. A test usually sets the ad failure it wants, opens the game, lets the
 * load time pass, plays to the point where an ad is due, and then compares the screen with the
 * counters. Tests that loop over cases start afresh in each round, because the counters and
 * records would otherwise add up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "advertising_fixture.h"
#include "settings/player_prefs_utils.h"
#include "stats/firebase_storage_type.h"

namespace vorlin::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

using Interstitials = AdvertisingTest;
using Reward = AdvertisingTest;
using AdErrors = AdvertisingTest;

TEST_F(Interstitials, OnlyTheThirdAndFifthSingleGamesAreFollowedByOne) {
    GameVC& game = OpenGameWithAdsLoaded();
    // Counted from 1 so that the number matches the single game just ended; the sixth round shows
    // that a game after the fifth goes on without an ad again.
    for (std::size_t played = 1; played <= 6; ++played) {
        SCOPED_TRACE("after single game " + std::to_string(played));
        EndSingleGame();
        ASSERT_TRUE(driver.Touch("EndPanel/NewDeckButton"));
        const bool due = played == 3 || played == 5;
        EXPECT_EQ(InterstitialShown(), due);
        // The ad and the next single game exclude each other: with an ad due, the game has to wait
        // for the close.
        EXPECT_EQ(NextSingleGameStarted(), !due);
        if (due) {
            // Five seconds pass to show that no timer takes the ad away or starts the game
            // underneath it.
            driver.AdvanceMs(5000);
            EXPECT_TRUE(InterstitialShown()) << "the ad stays until the user closes it";
            EXPECT_FALSE(NextSingleGameStarted());
            CloseInterstitial();
            EXPECT_FALSE(InterstitialShown());
            EXPECT_TRUE(NextSingleGameStarted());
        }
        // Compares addresses: the reference taken before the loop is good only while the screen is
        // not replaced.
        ASSERT_EQ(&Game(), &game) << "the next single game runs on the same screen";
    }
    EXPECT_THAT(AdErrorKinds(), IsEmpty());
}

// The count of games played tells when the new game begins: it is 1 while the ad is up and 2 once
// the close has been handled.
TEST_F(Interstitials, ANewGameGoesThroughOneAndAFreshScreen) {
    OpenGameWithAdsLoaded();
    RestartFromEndPopup();
    ASSERT_TRUE(InterstitialShown());
    driver.AdvanceMs(1000);
    EXPECT_EQ(Prefs().GetGamesPlayedCount(), 1) << "nothing happens until it closes";
    CloseInterstitial();  // the frame that handles the close ends by reloading the screen
    EXPECT_EQ(Prefs().GetGamesPlayedCount(), 2);
    EXPECT_FALSE(InterstitialShown());
    // No points from earlier single games are left, so this is a new match and not the next deck
    // of the old one.
    EXPECT_EQ(Game().GetMatch().GetPlayers().bottom.singleGamePoints.size(), 0u);
}

// Whatever keeps the ad from showing, the miss is counted and the flow goes on in the frame of
// the touch.
TEST_F(Interstitials, OneDueButNotLoadedIsCountedAndTheFlowGoesOnAtOnce) {
    // Two causes times two ways on give four cases, and the expectations differ only by the way
    // on.
    struct Case {
        std::string name;
        bool noFill;   // otherwise the load is still under way
        bool newGame;  // otherwise the next single game
    };
    const Case cases[] = {
        {"no fill, next single game", true, false},
        {"still loading, next single game", false, false},
        {"no fill, new game", true, true},
        {"still loading, new game", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The miss is expected to be counted exactly once, which holds only if the previous case's
        // records are gone.
        StartAfresh();
        if (c.noFill) {
            engine::AdsTesting::SetFailure(engine::AdFormat::interstitial,
                                           engine::AdFailure::NoFill());
        } else {
            // A billion ms is more than eleven days of driven time, so the load cannot end within
            // the test.
            engine::AdsTesting::SetLoadLatencyMs(1'000'000'000);
        }
        // The usual load time passes here too, but under the settings above no interstitial is
        // ready afterwards.
        OpenGameWithAdsLoaded();
        // Read after opening, since opening a game counts as well; the restart must then add
        // exactly one.
        const int gamesPlayed = Prefs().GetGamesPlayedCount();
        if (c.newGame) {
            RestartFromEndPopup();
        } else {
            // The third single game is one that an ad follows; after the first or second there
            // would be no miss to count.
            EndSingleGameAs(3);
            ASSERT_TRUE(driver.Touch("EndPanel/NewDeckButton"));
        }
        EXPECT_FALSE(InterstitialShown());
        EXPECT_EQ(CountOf(FirebaseStorageType::ADERR_INTLOAD), 1u);
        if (c.newGame) {
            EXPECT_EQ(Prefs().GetGamesPlayedCount(), gamesPlayed + 1);
        } else {
            EXPECT_TRUE(NextSingleGameStarted());
        }
    }
}

// An interstitial that loaded but cannot be shown is over as if it had been closed: the flow goes
// on, and the failure is recorded like the other advertising errors.
TEST_F(Interstitials, OneThatFailsToShowLetsTheFlowGoOnAndIsRecorded) {
    for (bool newGame : {false, true}) {
        SCOPED_TRACE(newGame ? "new game" : "next single game");
        StartAfresh();
        // A show error lets the load succeed and strikes when the ad is to appear, which is why
        // the count of ads not loaded stays at 0 below.
        engine::AdsTesting::SetFailure(engine::AdFormat::interstitial,
                                       engine::AdFailure::ShowError("Renderer lost"));
        OpenGameWithAdsLoaded();
        // The token expires with the end panel it was taken from, so it tells a reloaded screen
        // from one that merely went on. It has to be taken before the restart.
        const auto screen = driver.Require("EndPanel").AliveToken();
        if (newGame) {
            RestartFromEndPopup();
        } else {
            EndSingleGameAs(3);
            ASSERT_TRUE(driver.Touch("EndPanel/NewDeckButton"));
        }
        Settle();
        EXPECT_FALSE(InterstitialShown());
        if (newGame) {
            EXPECT_TRUE(screen.expired()) << "the new game starts on a freshly loaded screen";
            EXPECT_EQ(Prefs().GetGamesPlayedCount(), 2);
        } else {
            EXPECT_TRUE(NextSingleGameStarted());
        }
        driver.AdvanceMs(1000);
        Settle();
        // The record joins the network, the device, the ad format with the failed step, and the
        // ad's own message. ElementsAre also rules out a second record.
        EXPECT_THAT(ValuesOf(FirebaseStorageType::ADERR_MESSAGE),
                    ElementsAre("WIFI NET: Test phone, T-1. INT SHOW: Renderer lost"));
        EXPECT_EQ(CountOf(FirebaseStorageType::ADERR_INTLOAD), 0u);
        // Reaching the user's turn proves that the game after the failed ad can really be played.
        ReachUserTurn();
    }
}

// The counter reads 2 in the game of the reward, 1 in the next and 0 in the one after. It goes
// down when a new game starts, not when an ad is skipped: two ads are skipped before it falls from
// 2 to 1.
TEST_F(Reward, WatchedToTheEndItFreesThisGameAndTheNextOfInterstitials) {
    OpenGameWithAdsLoaded();
    ReachUserTurn();
    AcceptRewardOffer();
    ASSERT_TRUE(RewardedAdShown());
    // Five seconds are enough to earn the reward; the test of the early close stops at four and
    // earns nothing.
    driver.AdvanceMs(5000);
    // Marks the place in the list of sounds, so that only those made from the close on are
    // searched.
    const std::size_t soundsBefore = SoundCount();
    CloseRewardedAd();
    EXPECT_FALSE(RewardedAdShown());
    EXPECT_EQ(Prefs().GetNoAdsCounter(), 2);
    EXPECT_TRUE(
        AlertShows(TranslationKey::rewardGainedTitle, TranslationKey::rewardGainedFor2Games));
    EXPECT_THAT(SoundsFrom(soundsBefore), Contains("Audio/points"));
    CloseAlert();

    // Game G: no interstitial after its third single game, nor before the next game.
    EndSingleGameAs(3);
    ASSERT_TRUE(driver.Touch("EndPanel/NewDeckButton"));
    EXPECT_FALSE(InterstitialShown());
    EXPECT_TRUE(NextSingleGameStarted());
    RestartFromEndPopup();  // the skipped ad is over at once: the screen reloads
    EXPECT_FALSE(InterstitialShown());

    // Game G+1: the last game of the reward.
    EXPECT_EQ(Prefs().GetNoAdsCounter(), 1);
    driver.AdvanceMs(kLoadMs);
    Settle();
    // While the reward lasts, the button tells how many games are left instead of offering another
    // ad.
    ASSERT_TRUE(driver.Touch("RewardButton"));
    EXPECT_TRUE(
        AlertShows(TranslationKey::rewardGainedTitle, TranslationKey::rewardGainedFor1Game));
    CloseAlert();
    EndSingleGameAs(3);
    ASSERT_TRUE(driver.Touch("EndPanel/NewDeckButton"));
    EXPECT_FALSE(InterstitialShown());
    RestartFromEndPopup();  // the skipped ad is over at once: the screen reloads
    EXPECT_FALSE(InterstitialShown());

    // Game G+2: interstitials are back.
    EXPECT_EQ(Prefs().GetNoAdsCounter(), 0);
    // The reloaded screen needs the load time again; without it the interstitial expected below
    // could not be ready.
    driver.AdvanceMs(kLoadMs);
    Settle();
    EndSingleGameAs(3);
    ASSERT_TRUE(driver.Touch("EndPanel/NewDeckButton"));
    EXPECT_TRUE(InterstitialShown());
    // Skipping an ad during the reward must not be counted as an ad that failed to load.
    EXPECT_EQ(CountOf(FirebaseStorageType::ADERR_INTLOAD), 0u);
    EXPECT_EQ(CountOf(FirebaseStorageType::ADERR_NOTWATCHED), 0u);
}

// The first interstitial led to the next single game, the second request is for a whole new game.
// A skipped ad that went by the earlier request would deal the next deck instead, with the count
// still at 1 and the old points kept.
TEST_F(Reward, ASkippedInterstitialStillFollowsTheLatestRequest) {
    OpenGameWithAdsLoaded();
    EndSingleGameAs(3);
    ASSERT_TRUE(driver.Touch("EndPanel/NewDeckButton"));
    CloseInterstitial();  // this one led to the next single game
    ReachUserTurn();
    AcceptRewardOffer();
    driver.AdvanceMs(5000);
    CloseRewardedAd();
    CloseAlert();
    RestartFromEndPopup();
    EXPECT_FALSE(InterstitialShown());
    EXPECT_EQ(Prefs().GetGamesPlayedCount(), 2) << "a whole new game on a fresh screen";
    EXPECT_EQ(Game().GetMatch().GetPlayers().bottom.singleGamePoints.size(), 0u);
}

TEST_F(Reward, ClosedEarlyItEarnsNothingAndIsCounted) {
    GameVC& game = OpenGameWithAdsLoaded();
    ReachUserTurn();
    AcceptRewardOffer();
    // One second short of the five after which the other tests collect the reward.
    driver.AdvanceMs(4000);
    const std::size_t soundsBefore = SoundCount();
    CloseRewardedAd();
    EXPECT_EQ(Prefs().GetNoAdsCounter(), 0);
    EXPECT_EQ(CountOf(FirebaseStorageType::ADERR_NOTWATCHED), 1u);
    EXPECT_TRUE(
        AlertShows(TranslationKey::rewardNotGainedTitle, TranslationKey::rewardNotGainedMessage));
    EXPECT_THAT(SoundsFrom(soundsBefore), Not(Contains("Audio/points")));

    // The countdown does not go on behind the user's back, and a new ad is on its way.
    driver.AdvanceMs(5000);
    Settle();
    EXPECT_EQ(Prefs().GetNoAdsCounter(), 0);
    // Stops the test before the pointer is used on the next line if no new ad was requested.
    ASSERT_NE(game.Ads().rewardedAd, nullptr);
    EXPECT_TRUE(game.Ads().rewardedAd->IsLoaded());
}

TEST_F(Reward, TheOfferWithNoAdLoadedIsCountedAndExplained) {
    // With no fill the touch on Yes finds nothing to show, and it is this accepted offer that adds
    // the miss.
    engine::AdsTesting::SetFailure(engine::AdFormat::rewarded, engine::AdFailure::NoFill());
    OpenGameWithAdsLoaded();
    AcceptRewardOffer();
    EXPECT_FALSE(RewardedAdShown());
    EXPECT_EQ(CountOf(FirebaseStorageType::ADERR_RWLOAD), 1u);
    EXPECT_TRUE(AlertShows(TranslationKey::rewardAdNotLoadedTitle,
                           TranslationKey::rewardAdNotLoadedMessage));
}

// One failure does not take the offer away: the next touch on the reward button asks for a new
// advertisement, which has loaded by the time the user answers Yes.
TEST_F(Reward, AfterAFailedLoadOrShowTheNextOfferRequestsANewOne) {
    for (const engine::AdFailure& failure :
         {engine::AdFailure::LoadError("Offline"), engine::AdFailure::ShowError("Renderer lost")}) {
        SCOPED_TRACE(failure.message);
        StartAfresh();
        engine::AdsTesting::SetFailure(engine::AdFormat::rewarded, failure);
        OpenGameWithAdsLoaded();
        // A load error has already struck by now, but a show error needs an attempt to show, so
        // the offer is accepted once.
        if (failure.kind == engine::AdFailure::Kind::showError) {
            AcceptRewardOffer();
            Settle();
            ASSERT_FALSE(RewardedAdShown());
        }
        // Loads and shows work from here on, so an ad that appears below must come from the
        // request made by the next touch.
        engine::AdsTesting::SetFailure(engine::AdFormat::rewarded, engine::AdFailure::None());

        ASSERT_TRUE(driver.Touch("RewardButton"));
        ASSERT_TRUE(AlertShows(TranslationKey::rewardPopupTitle,
                               TranslationKey::rewardPopupConfirmationMessage));
        // The new ad loads while the question is still open; answering before the load time is
        // over would find none ready.
        driver.AdvanceMs(kLoadMs);
        Settle();
        ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/YesButton"));
        Settle();
        EXPECT_TRUE(RewardedAdShown());
        // A failed load adds nothing here by itself: the count stands for an accepted offer that
        // found no ad loaded.
        EXPECT_EQ(CountOf(FirebaseStorageType::ADERR_RWLOAD), 0u);
    }
}

// Declining is not an error, so neither an ad, a further popup nor a record may follow.
TEST_F(Reward, AnsweringNoShowsNothing) {
    OpenGameWithAdsLoaded();
    ASSERT_TRUE(driver.Touch("RewardButton"));
    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/NoButton"));
    Settle();
    EXPECT_FALSE(RewardedAdShown());
    EXPECT_FALSE(AlertShown());
    EXPECT_THAT(AdErrorKinds(), IsEmpty());
}

TEST_F(AdErrors, EachFailureSendsOneRecordWithNetworkDeviceAndPrefixedMessage) {
    struct Case {
        engine::AdFormat format;
        engine::AdFailure failure;
        std::string record;
        std::string logLine;  // empty: none expected
    };
    const Case cases[] = {
        {engine::AdFormat::interstitial, engine::AdFailure::LoadError("Request timed out"),
         "WIFI NET: Test phone, T-1. INT LOAD: Request timed out",
         "=====INTERSTITIAL FAILED TO LOAD======"},
        {engine::AdFormat::rewarded, engine::AdFailure::LoadError("Request timed out"),
         "WIFI NET: Test phone, T-1. RW LOAD: Request timed out",
         "=====REWARDED FAILED TO LOAD======"},
        {engine::AdFormat::rewarded, engine::AdFailure::ShowError("Renderer lost"),
         "WIFI NET: Test phone, T-1. RW SHOW: Renderer lost", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        StartAfresh();
        engine::AdsTesting::SetFailure(c.format, c.failure);
        OpenGameWithAdsLoaded();
        // Only the show error needs the offer to be accepted; the two load errors come from
        // opening the game.
        if (c.failure.kind == engine::AdFailure::Kind::showError) {
            AcceptRewardOffer();
            Settle();
            EXPECT_FALSE(RewardedAdShown());
        }
        driver.AdvanceMs(1000);
        Settle();
        EXPECT_THAT(ValuesOf(FirebaseStorageType::ADERR_MESSAGE), ElementsAre(c.record));
        if (!c.logLine.empty()) {
            EXPECT_THAT(log, Contains(c.logLine));
        }
    }
}

// Errors waiting for a frame share one place, so a later one replaces an earlier one: of "first"
// and "second" only the latter is sent.
TEST_F(AdErrors, OnlyTheLastOfTheErrorsWaitingForAFrameIsReported) {
    engine::AdsTesting::SetFailure(engine::AdFormat::interstitial,
                                   engine::AdFailure::LoadError("first"));
    engine::AdsTesting::SetFailure(engine::AdFormat::rewarded,
                                   engine::AdFailure::LoadError("second"));
    // Opened without letting the load time pass, so that both loads are still running when the
    // deliveries are held.
    OpenGame();
    // Both loads end in the same frame; their events arrive, in the order the ads were asked
    // for, before the next one.
    engine::AdsTesting::HoldDeliveries();
    driver.AdvanceMs(kLoadMs);
    // Both loads are over, but with their events held back nothing may have been reported yet.
    EXPECT_THAT(AdErrorKinds(), IsEmpty());
    engine::AdsTesting::ReleaseDeliveries();
    Settle();
    driver.AdvanceMs(1000);
    Settle();
    EXPECT_THAT(ValuesOf(FirebaseStorageType::ADERR_MESSAGE),
                ElementsAre("WIFI NET: Test phone, T-1. RW LOAD: second"));
}

// One advertising branch per frame, and a pending advertising event wins over the back key.
TEST_F(AdvertisingTest, TheBackKeyInTheFrameOfAnAdvertisingEventIsNotActedOn) {
    struct Case {
        std::string name;
        std::function<void()> raiseEvent;
        // Tells by its effect whether the event was dealt with in the single frame that also had
        // the back key.
        std::function<bool()> eventHandled;
    };
    const std::vector<Case> cases = {
        {"interstitial closed",
         [&] {
             // An ASSERT that fails in this lambda leaves only the lambda; the loop below still
             // goes on to its own checks.
             EndSingleGameAs(3);
             ASSERT_TRUE(driver.Touch("EndPanel/NewDeckButton"));
             ASSERT_TRUE(driver.Touch(engine::HouseAdNames::interstitial + "/" +
                                      engine::HouseAdNames::closeButton));
         },
         [&] { return NextSingleGameStarted(); }},
        {"rewarded ad closed",
         [&] {
             AcceptRewardOffer();
             // Closed at once, the ad earns nothing, so the record of an ad not watched is the
             // sign that the close was handled.
             ASSERT_TRUE(driver.Touch(engine::HouseAdNames::rewarded + "/" +
                                      engine::HouseAdNames::closeButton));
         },
         [&] { return CountOf(FirebaseStorageType::ADERR_NOTWATCHED) == 1; }},
        {"error text",
         [&] {
             // Set after the ads have loaded, so it is the show that fails and leaves an error
             // text waiting.
             engine::AdsTesting::SetFailure(engine::AdFormat::rewarded,
                                            engine::AdFailure::ShowError("Renderer lost"));
             AcceptRewardOffer();
         },
         [&] { return CountOf(FirebaseStorageType::ADERR_MESSAGE) == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        OpenGameWithAdsLoaded();
        // A touch runs a frame of its own: the event is held back so that it waits for the
        // frame of the back key.
        engine::AdsTesting::HoldDeliveries();
        c.raiseEvent();
        engine::AdsTesting::ReleaseDeliveries();
        // The event has to have arrived before the key is pressed; otherwise the frame would see
        // the back key alone and open the panel.
        engine::AdsTesting::WaitIdle();
        engine::Platform::NotifyBackKey();
        driver.RunFrame();
        EXPECT_TRUE(c.eventHandled());
        EXPECT_FALSE(driver.IsVisible("ExitPanel"));
        // The same key with no event pending opens the panel, so it was the event that kept it
        // shut in the frame before.
        engine::Platform::NotifyBackKey();
        driver.RunFrame();
        EXPECT_TRUE(driver.IsVisible("ExitPanel"));
    }
}

}  // namespace
}  // namespace vorlin::test
