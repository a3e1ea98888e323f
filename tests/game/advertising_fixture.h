#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ads_testing.h"
#include "engine/ads/house_ad_overlay.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs_store.h"
#include "game/game_vc.h"
#include "game_screen_fixture.h"
#include "text/translations.h"

namespace vorlin::test {

// The game screen with the house ads. Their events arrive on the provider's thread, so after
// anything that raises one a test settles: the events arrive, then one frame acts on them.
class AdvertisingTest : public GameScreenTest {
  protected:
    static constexpr std::int64_t kLoadMs = 300;  // the house provider's load latency

    void SetUp() override {
        engine::AdsTesting::Reset();
        GameScreenTest::SetUp();
        platform_ = engine::Platform::SetValues(
            {.deviceName = "Test phone",
             .deviceModel = "T-1",
             .reachability = engine::NetworkReachability::viaLocalAreaNetwork,
             .appVersion = "1.0.0",
             .isAndroid = true});
    }

    void TearDown() override {
        engine::AdsTesting::Reset();
        engine::Platform::SetValues(platform_);
        GameScreenTest::TearDown();
    }

    // For a table of cases in one test: fresh preferences, statistics, log and ad settings.
    void StartAfresh() {
        engine::AdsTesting::Reset();
        Store().DeleteAll();
        records.clear();
        log.clear();
    }

    // Opens the game screen and lets both ads load.
    GameVC& OpenGameWithAdsLoaded() {
        GameVC& game = OpenGame();
        driver.AdvanceMs(kLoadMs);
        Settle();
        return game;
    }

    void Settle() {
        engine::AdsTesting::WaitIdle();
        driver.RunFrame();
    }

    // Plays on until the user may move, then ends the single game there as if its deck were
    // used up, so that `count` single games have been played, and opens the end popup.
    void EndSingleGameAs(std::size_t count) {
        ReachUserTurn(40000);
        EditMatch([count](MatchParts& match) {
            auto& mine = match.players.bottom.singleGamePoints;
            auto& theirs = match.players.top.singleGamePoints;
            while (mine.size() < count) {
                mine.push_back(12);
                theirs.push_back(10);
            }
        });
        Game().ShowEndPopup(false);
    }
    void EndSingleGame() {
        EndSingleGameAs(Game().GetMatch().GetPlayers().bottom.singleGamePoints.size() + 1);
    }

    // The single game in progress has been cleared for the next one (ResetGame empties hands).
    bool NextSingleGameStarted() { return Game().GetMatch().GetPlayers().bottom.cards.empty(); }

    bool InterstitialShown() { return driver.IsVisible(engine::HouseAdNames::interstitial); }
    bool RewardedAdShown() { return driver.IsVisible(engine::HouseAdNames::rewarded); }
    void CloseInterstitial() {
        ASSERT_TRUE(driver.Touch(engine::HouseAdNames::interstitial + "/" +
                                 engine::HouseAdNames::closeButton));
        Settle();
    }
    void CloseRewardedAd() {
        ASSERT_TRUE(
            driver.Touch(engine::HouseAdNames::rewarded + "/" + engine::HouseAdNames::closeButton));
        Settle();
    }

    // The reward button's question, answered Yes.
    void AcceptRewardOffer() {
        ASSERT_TRUE(driver.Touch("RewardButton"));
        ASSERT_EQ(AlertTitle(), Services().texts.Get(TranslationKey::rewardPopupTitle));
        ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/YesButton"));
    }
    void CloseAlert() { ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton")); }

    bool AlertShows(TranslationKey title, TranslationKey message) {
        return AlertShown() && AlertTitle() == Services().texts.Get(title) &&
               AlertMessage() == Services().texts.Get(message);
    }

    // "New game" on the end popup of an undecided game, confirmed.
    void RestartFromEndPopup() {
        EndSingleGame();
        ASSERT_TRUE(driver.Touch("EndPanel/RestartGameButton"));
        ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/YesButton"));
    }

    std::vector<std::string> ValuesOf(const std::string& type) {
        std::vector<std::string> values;
        for (const Record& record : records) {
            if (record.type == type) values.push_back(record.value);
        }
        return values;
    }
    std::size_t CountOf(const std::string& type) { return ValuesOf(type).size(); }
    // The kinds of the advertising errors recorded, in order.
    std::vector<std::string> AdErrorKinds() {
        std::vector<std::string> kinds;
        for (const Record& record : records) {
            if (record.type.starts_with("ADERR_")) kinds.push_back(record.type);
        }
        return kinds;
    }

  private:
    engine::PlatformValues platform_;
};

}  // namespace vorlin::test
