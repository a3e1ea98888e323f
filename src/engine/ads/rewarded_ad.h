#pragma once

#include <memory>
#include <string>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_types.h"

namespace engine {

struct AdState;

// A full-screen advertisement that earns a reward when watched to the end: the house ad
// counts down its seconds on the screen's clock, raises OnUserEarnedReward at zero, and
// OnAdClosed when the user closes it; closing it earlier earns nothing. Threads and lifetime
// as InterstitialAd.
class RewardedAd {
  public:
    explicit RewardedAd(std::string adUnitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward;
    AdEvent<> OnAdClosed;

    // What watching the house ad earns.
    static Reward HouseReward() { return {"ad-free games", 2}; }

    const std::string& AdUnitId() const;
    void Load(const AdRequest& request = {});
    bool IsLoaded() const;
    void Show();

  private:
    struct Showing;
    void FailToShow(std::string message);
    void Tick(const std::shared_ptr<Showing>& showing);
    void Close();

    std::shared_ptr<AdState> state_;
};

}  // namespace engine
