#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_state.h"
#include "engine/ads/ad_types.h"

namespace engine {

class AdSurface;

// What both kinds of ad check before showing: loaded, not told to fail, a surface to appear
// on and no other house ad on it. Answers why the ad cannot show, or sets the surface. An
// injected show error spends the ad, as a real failed show does.
std::optional<std::string> CheckShow(AdState& state, AdSurface*& surface);

// What the interstitial and the rewarded ad share: one ad unit, loaded once and shown once.
// Load, IsLoaded and Show are called on the main thread; the events arrive on the provider's
// thread. Destroying the object detaches its handlers: none runs after the destructor returns.
class FullScreenAd {
  public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<> OnAdClosed;

    const std::string& AdUnitId() const;
    // Starts loading; a load started while another is pending replaces it.
    void Load(const AdRequest& request = {});
    bool IsLoaded() const;

  protected:
    FullScreenAd(AdFormat format, std::string adUnitId);
    ~FullScreenAd();
    // Cuts off the handlers; a derived class calls it first in its destructor, before its own
    // events go.
    void Detach();
    void FailToShow(std::string message);

    std::shared_ptr<AdState> state_;
};

}  // namespace engine
