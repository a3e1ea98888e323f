/*
 * Creates nine effect players and publishes them through static fields, so PlaySound can be called
 * without a set at hand. The set owns the players and the fields only point at them, so effects
 * sound only while a set is alive.
 */
#include "shell/sounds.h"

#include "engine/audio/effect_player.h"
#include "settings/player_prefs_utils.h"

namespace vorlin {

namespace {
// The fields in the order of the set's players.
const std::array<Sounds::Effect*, 9> kFields = {
    &Sounds::buttonAudio,  &Sounds::singleDealingAudio, &Sounds::tripleDealingAudio,
    &Sounds::errorAudio,   &Sounds::moveAudio,          &Sounds::pointsAudio,
    &Sounds::shuffleAudio, &Sounds::sortAudio,          &Sounds::swipeAudio};
// Must keep the order of kFields, as one index serves both: index 3 pairs errorAudio with "error".
const std::array<const char*, 9> kClips = {"button",  "singleDealing", "tripleDealing",
                                           "error",   "move",          "points",
                                           "shuffle", "sort",          "swipe"};
}  // namespace

Sounds::Set::Set(const PlayerPrefsUtils& prefs) : prefs_(prefs) {
    Sounds::prefs = &prefs_;
    for (std::size_t i = 0; i < players_.size(); ++i) {
        players_[i] = SetAudioGO(kClips[i]);
        *kFields[i] = players_[i].get();
    }
}

Sounds::Set::~Set() {
    // Only the set made last is in the fields.
    if (*kFields[0] == players_[0].get()) Sounds::prefs = nullptr;
    // Runs after the check above, which still needs field 0. A newer set's pointers differ and are
    // left alone.
    for (std::size_t i = 0; i < players_.size(); ++i) {
        if (*kFields[i] == players_[i].get()) *kFields[i] = nullptr;
    }
}

std::unique_ptr<Sounds::Set> Sounds::InitSounds(const PlayerPrefsUtils& prefs) {
    // The constructor fills the fields, so the volumes can only be set after it.
    auto set = std::make_unique<Set>(prefs);
    SetVolume(singleDealingAudio, 0.25f);
    SetVolume(tripleDealingAudio, 0.25f);
    SetVolume(buttonAudio, 0.7f);
    SetVolume(swipeAudio, 0.8f);
    return set;
}

std::unique_ptr<engine::EffectPlayer> Sounds::SetAudioGO(const std::string& clipName) {
    return std::make_unique<engine::EffectPlayer>("Sound_" + clipName, "Audio/" + clipName);
}

void Sounds::SetVolume(Effect effect, float volume) {
    if (effect) effect->SetVolume(volume);
}

void Sounds::PlaySound(Effect effect) {
    // The setting is read at every request, so switching sound off silences the next effect.
    if (effect && prefs && prefs->ShouldPlaySounds()) effect->Play();
}

}  // namespace vorlin
