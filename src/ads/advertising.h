#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_error_text.h"
#include "ads/interstitial_ad_reason.h"
#include "engine/ads/ad_surface.h"
#include "engine/ads/ad_types.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_ad.h"
#include "shell/app_services.h"

namespace engine {
class Element;
class Screen;
}  // namespace engine

namespace vorlin {

// The game screen's advertising: when interstitials are loaded and shown, the ad-free reward,
// and the advertising errors sent to the statistics. The SDK's event handlers run on its own
// thread and only set the fields below; the screen's frame update acts on them through
// HandleAdvertisingEvents, on the main thread. Lives with its screen.
class Advertising {
  public:
    // The ad units come from the app's settings, the reward is kept in its preferences; the
    // services outlive the screen.
    Advertising(engine::Screen& screen, engine::Element& alertPanel, AppServices& services);
    ~Advertising();
    Advertising(const Advertising&) = delete;
    Advertising& operator=(const Advertising&) = delete;

    void RequestInterstitial();
    void RequestRewardedAd();
    // After the 3rd and the 5th single game of a game, unless the reward is active.
    bool IsTimeToShowInterstitial(std::size_t singleGamesPlayed) const;
    // Shows an interstitial, or skips it; either way interstitialClosed follows.
    void ShowInterstitial(InterstitialAdReason reason);
    void ShowRewardedAd();
    // The reward offer on a touch of the button.
    void SetRewardButtonAction(engine::Element& rewardButton);

    // What one frame's advertising branch did.
    struct FrameEvent {
        bool handled = false;  // a branch ran: nothing else runs in this frame
        // An interstitial is over: what it was shown before.
        std::optional<InterstitialAdReason> interstitialOver;
    };
    // The advertising branches of the frame update; at most one runs per frame.
    FrameEvent HandleAdvertisingEvents();
    // Sends the error text still waiting for its frame, if any: the screen is about to go, and
    // the text would go with it.
    void ReportPendingError();

    // Set by advertising events, possibly from another thread; consumed by the frame update.
    InterstitialAdReason interstitialAdReason = InterstitialAdReason::newVorlinGame;
    std::atomic<bool> interstitialClosed{false};
    std::atomic<bool> closedRewardAd{false};
    std::atomic<bool> wonReward{false};
    // The rewarded ad failed to load or to show: the next offer requests a new one.
    std::atomic<bool> rewardedAdFailed{false};
    AdErrorText adLoadingError;
    // After the fields their handlers write: the ads go first, and no handler runs once an ad
    // is gone.
    std::unique_ptr<engine::AdSurface> adSurface;
    std::unique_ptr<engine::InterstitialAd> interstitial;
    std::unique_ptr<engine::RewardedAd> rewardedAd;

  private:
    // The SDK's event handlers: on the SDK's thread, they only set the fields above.
    void HandleOnAdLoaded() {}
    void HandleOnAdOpened() {}
    void HandleOnAdFailedToLoad(const engine::AdError& error);
    void HandleOnAdFailedToShow(const engine::AdError& error);
    void HandleOnAdClosed();
    void HandleRewardedAdFailedToLoad(const engine::AdError& error);
    void HandleRewardedAdFailedToShow(const engine::AdError& error);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    // The frame update's branches.
    void OnRewardedAdClosed();
    void ReportAdError(const std::string& error);

    engine::Element& alertPanel_;
    AppServices& services_;
};

}  // namespace vorlin
