/*
 * Holds the part of an ad's life that both formats share: loading, the checks before showing, and
 * detaching. Results travel from the provider on the main thread through Deliver and the ad's gate
 * to the handlers on the delivery thread.
 */
#include "engine/ads/full_screen_ad.h"

#include "engine/ads/ad_surface.h"
#include "engine/ads/house_ad_overlay.h"
#include "engine/ads/house_ad_provider.h"

namespace engine {

// The order matters: an injected failure spends only an ad that was loaded, while a missing
// surface or another ad on screen leaves this one loaded, to be shown later.
std::optional<std::string> CheckShow(AdState& state, AdSurface*& surface) {
    if (state.status != AdStatus::loaded) return "The ad is not ready.";
    const AdFailure& failure = HouseAdProvider::Instance().Failure(state.format);
    if (failure.kind == AdFailure::Kind::showError) {
        state.status = AdStatus::spent;
        return failure.message;
    }
    surface = AdSurface::Current();
    if (surface == nullptr) return "There is no screen to show the ad on.";
    if (IsHouseAdShowing(surface->GetScene())) return "Another ad is showing.";
    return std::nullopt;
}

}  // namespace engine

namespace engine {

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId)
    : state_(std::make_shared<AdState>(format, std::move(adUnitId))) {}

FullScreenAd::~FullScreenAd() {
    Detach();
}

// The flag stops pending main-thread work and the gate stops deliveries. Calling it twice does no
// harm, as happens when a derived destructor has already done so.
void FullScreenAd::Detach() {
    state_->alive = false;
    state_->gate.Close();
}

const std::string& FullScreenAd::AdUnitId() const {
    return state_->unitId;
}

void FullScreenAd::Load(const AdRequest&) {
    HouseAdProvider& provider = HouseAdProvider::Instance();
    // Capturing this is sound because the provider skips the callback once alive is false, and the
    // gate drops the events queued after it.
    provider.Load(state_, [this, &provider](const std::optional<AdError>& error) {
        if (error) {
            provider.Deliver(state_, [this, error = *error] { OnAdFailedToLoad.Raise(error); });
        } else {
            provider.Deliver(state_, [this] { OnAdLoaded.Raise(); });
        }
    });
}

bool FullScreenAd::IsLoaded() const {
    return state_->status == AdStatus::loaded;
}

void FullScreenAd::FailToShow(std::string message) {
    HouseAdProvider::Instance().Deliver(
        state_, [this, error = AdError{std::move(message)}] { OnAdFailedToShow.Raise(error); });
}

}  // namespace engine
