#pragma once

#include <optional>
#include <string>

#include "engine/ads/ad_state.h"

namespace engine {

class AdSurface;

// What both kinds of ad check before showing: loaded, not told to fail, a surface to appear
// on and no other house ad on it. Answers why the ad cannot show, or sets the surface. An
// injected show error spends the ad, as a real failed show does.
std::optional<std::string> CheckShow(AdState& state, AdSurface*& surface);

}  // namespace engine
