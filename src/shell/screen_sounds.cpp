/*
 * Gives each screen event its clip, played on the sounds passed in: button, swipe or points.
 */
#include "shell/screen_sounds.h"

#include "shell/sounds.h"

namespace vorlin {

void ScreenSounds::OnPress(const Sounds& sounds) {
    sounds.Play(Sounds::Clip::button);
}

void ScreenSounds::OnEntrySweep(const Sounds& sounds) {
    sounds.Play(Sounds::Clip::swipe);
}

void ScreenSounds::OnRewardGained(const Sounds& sounds) {
    sounds.Play(Sounds::Clip::points);
}

}  // namespace vorlin
