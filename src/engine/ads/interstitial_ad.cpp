#include "engine/ads/interstitial_ad.h"

#include "engine/ads/ad_surface.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/ads/house_ad_overlay.h"
#include "engine/ads/house_ad_provider.h"

namespace engine {

InterstitialAd::InterstitialAd(std::string adUnitId)
    : state_(std::make_shared<AdState>(AdFormat::interstitial, std::move(adUnitId))) {}

InterstitialAd::~InterstitialAd() {
    state_->alive = false;
    state_->gate.Close();
}

const std::string& InterstitialAd::AdUnitId() const {
    return state_->unitId;
}

void InterstitialAd::Load(const AdRequest&) {
    HouseAdProvider& provider = HouseAdProvider::Instance();
    provider.Load(state_, [this, &provider](const std::optional<AdError>& error) {
        if (error) {
            provider.Deliver(state_, [this, error = *error] { OnAdFailedToLoad.Raise(error); });
        } else {
            provider.Deliver(state_, [this] { OnAdLoaded.Raise(); });
        }
    });
}

bool InterstitialAd::IsLoaded() const {
    return state_->status == AdStatus::loaded;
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
            if (!state || !state->alive) return;
            state->status = AdStatus::spent;
            HouseAdProvider::Instance().Deliver(state, [this] { OnAdClosed.Raise(); });
        });
    HouseAdProvider::Instance().Deliver(state_, [this] { OnAdOpening.Raise(); });
}

void InterstitialAd::FailToShow(std::string message) {
    HouseAdProvider::Instance().Deliver(
        state_, [this, error = AdError{std::move(message)}] { OnAdFailedToShow.Raise(error); });
}

}  // namespace engine
