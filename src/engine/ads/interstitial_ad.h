#pragma once

#include <memory>
#include <string>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_types.h"

namespace engine {

struct AdState;

// A full-screen advertisement for one ad unit, loaded once and shown once. Load, IsLoaded
// and Show are called on the main thread; the events arrive on the provider's thread.
// Destroying the object detaches its handlers: none runs after the destructor returns.
class InterstitialAd {
  public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<AdError> OnAdFailedToShow;

    const std::string& AdUnitId() const;
    // Starts loading; a load started while another is pending replaces it.
    void Load(const AdRequest& request = {});
    bool IsLoaded() const;
    // Shows the loaded ad over the current screen until the user closes it. An ad that is not
    // loaded, or has nowhere to appear, fails to show.
    void Show();

  private:
    void FailToShow(std::string message);

    std::shared_ptr<AdState> state_;
};

}  // namespace engine
