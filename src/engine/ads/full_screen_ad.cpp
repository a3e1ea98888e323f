#include "engine/ads/full_screen_ad.h"

#include "engine/ads/ad_surface.h"
#include "engine/ads/house_ad_overlay.h"
#include "engine/ads/house_ad_provider.h"

namespace engine {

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
