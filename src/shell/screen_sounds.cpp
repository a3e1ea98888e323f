#include "shell/screen_sounds.h"

#include "shell/sounds.h"

namespace vorlin {

void ScreenSounds::OnPress() {
    Sounds::PlaySound(Sounds::buttonAudio);
}

void ScreenSounds::OnEntrySweep() {
    Sounds::PlaySound(Sounds::swipeAudio);
}

void ScreenSounds::OnRewardGained() {
    Sounds::PlaySound(Sounds::pointsAudio);
}

}  // namespace vorlin
