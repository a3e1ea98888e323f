/*
 * Shows a loaded interstitial and follows it to its close: the status goes from loaded to showing
 * to spent, and a refusal is reported as an event instead.
 */
#include "engine/ads/interstitial_ad.h"

#include "engine/ads/ad_surface.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/ads/house_ad_overlay.h"
#include "engine/ads/house_ad_provider.h"

namespace engine {

InterstitialAd::InterstitialAd(std::string adUnitId)
    : FullScreenAd(AdFormat::interstitial, std::move(adUnitId)) {}

InterstitialAd::~InterstitialAd() {
    Detach();
}

void InterstitialAd::Show() {
    AdSurface* surface = nullptr;
    if (auto reason = CheckShow(*state_, surface)) {
        FailToShow(std::move(*reason));
        return;
    }
    state_->status = AdStatus::showing;
    BuildHouseAdOverlay(
        surface->GetScene(), AdFormat::interstitial, [this, weak = std::weak_ptr<AdState>(state_)] {
            const auto state = weak.lock();
            // The overlay belongs to the scene and can outlast the ad, so this is checked before
            // this is used.
            if (!state || !state->alive) return;
            state->status = AdStatus::spent;
            HouseAdProvider::Instance().Deliver(state, [this] { OnAdClosed.Raise(); });
        });
    // Posted during Show, ahead of any touch on the close button, so opening arrives before
    // closed.
    HouseAdProvider::Instance().Deliver(state_, [this] { OnAdOpening.Raise(); });
}

}  // namespace engine
