#pragma once

#include "match/match.h"

namespace vorlin {

// The sounds of what happens in the match, from what its operations reported. The animations
// and the buttons have sounds of their own.
struct MatchSounds {
    // A card put on the table, or a take with its notch.
    static void OnCardPlayed(const PlayedCard& played);
    static void OnTakeRefused();
    static void OnSingleGameCounted();
};

}  // namespace vorlin
