#include "shell/sounds.h"

#include "engine/audio/effect_player.h"
#include "settings/player_prefs_utils.h"

namespace vorlin {

void Sounds::InitSounds() {
    buttonAudio = SetAudioGO("button");
    singleDealingAudio = SetAudioGO("singleDealing");
    tripleDealingAudio = SetAudioGO("tripleDealing");
    errorAudio = SetAudioGO("error");
    moveAudio = SetAudioGO("move");
    pointsAudio = SetAudioGO("points");
    shuffleAudio = SetAudioGO("shuffle");
    sortAudio = SetAudioGO("sort");
    swipeAudio = SetAudioGO("swipe");
    SetVolume(singleDealingAudio, 0.25f);
    SetVolume(tripleDealingAudio, 0.25f);
    SetVolume(buttonAudio, 0.7f);
    SetVolume(swipeAudio, 0.8f);
}

Sounds::Effect Sounds::SetAudioGO(const std::string& clipName) {
    return std::make_shared<engine::EffectPlayer>("Sound_" + clipName, "Audio/" + clipName);
}

void Sounds::SetVolume(const Effect& effect, float volume) {
    if (effect) effect->SetVolume(volume);
}

void Sounds::PlaySound(const Effect& effect) {
    // The setting is read at every request, so switching sound off silences the next effect.
    if (effect && PlayerPrefsUtils::ShouldPlaySounds()) effect->Play();
}

}  // namespace vorlin
