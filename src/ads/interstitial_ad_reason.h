#pragma once

#include <cstdint>

namespace vorlin {

// What follows an interstitial: a whole new game on a freshly loaded screen, or the next single
// game on the same screen.
enum class InterstitialAdReason : std::int32_t { newVorlinGame, newSingleGame };

}  // namespace vorlin
