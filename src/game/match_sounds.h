#pragma once

#include "match/match.h"
#include "shell/sounds.h"

namespace vorlin {

// The one place that maps what happened in the match to its sound: the flow says what happened,
// never which clip, on the screen's sounds. The screen's own sounds (buttons, popups) are
// ScreenSounds'.
struct MatchSounds {
    // The deck shown shuffling.
    static void OnShuffle(const Sounds& sounds);
    // One table card of the first dealing set out from the deck.
    static void OnTableCardDealt(const Sounds& sounds);
    // A packet of three cards set out to a seat.
    static void OnPacketDealt(const Sounds& sounds);
    // The user's hand sorted.
    static void OnHandSorted(const Sounds& sounds);
    // The user marked or unmarked a table card for a take.
    static void OnTableCardMarked(const Sounds& sounds);
    static void OnDiscard(const Sounds& sounds);
    // A take, with its notch.
    static void OnTake(const Sounds& sounds, const PlayedCard& take);
    static void OnTakeRefused(const Sounds& sounds);
    static void OnSingleGameCounted(const Sounds& sounds);
};

}  // namespace vorlin
