#pragma once

#include <memory>
#include <string>

#include "engine/ads/full_screen_ad.h"

namespace engine {

// A full-screen advertisement that earns a reward when watched to the end: the house ad
// counts down its seconds on the screen's clock, raises OnUserEarnedReward at zero, and
// OnAdClosed when the user closes it; closing it earlier earns nothing. Threads and lifetime
// as InterstitialAd.
class RewardedAd : public FullScreenAd {
  public:
    explicit RewardedAd(std::string adUnitId);
    ~RewardedAd();

    AdEvent<Reward> OnUserEarnedReward;

    // What watching the house ad earns.
    static Reward HouseReward() { return {"ad-free games", 2}; }

    void Show();

  private:
    struct Showing;
    void Tick(const std::shared_ptr<Showing>& showing);
    void Close();
};

}  // namespace engine
