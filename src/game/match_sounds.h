#pragma once

#include "match/match.h"

namespace vorlin {

// The one place that maps what happened in the match to its sound: the flow says what happened,
// never which clip. The screen's own sounds (buttons, popups) are ScreenSounds'.
struct MatchSounds {
    // The deck shown shuffling.
    static void OnShuffle();
    // One table card of the first dealing set out from the deck.
    static void OnTableCardDealt();
    // A packet of three cards set out to a seat.
    static void OnPacketDealt();
    // The user's hand sorted.
    static void OnHandSorted();
    // The user marked or unmarked a table card for a take.
    static void OnTableCardMarked();
    static void OnDiscard();
    // A take, with its notch.
    static void OnTake(const PlayedCard& take);
    static void OnTakeRefused();
    static void OnSingleGameCounted();
};

}  // namespace vorlin
