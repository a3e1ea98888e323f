#pragma once

#include <memory>
#include <string>

#include "engine/ads/full_screen_ad.h"

namespace engine {

// A full-screen advertisement that the user closes.
class InterstitialAd : public FullScreenAd {
  public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();

    // Shows the loaded ad over the current screen until the user closes it. An ad that is not
    // loaded, or has nowhere to appear, fails to show.
    void Show();
};

}  // namespace engine
