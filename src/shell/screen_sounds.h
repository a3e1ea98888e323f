#pragma once

#include "shell/sounds.h"

namespace vorlin {

// The one place that maps what a screen does by itself (a press, its entry, a reward) to its
// sound, on the screen's sounds. The match's sounds are the game's (MatchSounds).
struct ScreenSounds {
    // A button pressed: also a popup closed, or opened, by a press.
    static void OnPress(const Sounds& sounds);
    // The home screen's title, and then its variant buttons, sweep into place.
    static void OnEntrySweep(const Sounds& sounds);
    // The ad-free reward was gained.
    static void OnRewardGained(const Sounds& sounds);
};

}  // namespace vorlin
