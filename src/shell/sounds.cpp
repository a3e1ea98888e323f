#include "shell/sounds.h"

#include "engine/audio/effect_player.h"
#include "settings/player_prefs_utils.h"

namespace vorlin {

namespace {
// The clips in the order of Clip, with the volume each plays at.
struct ClipSetting {
    const char* name;
    float volume;
};
const std::array<ClipSetting, 9> kClips = {{{"button", 0.7f},
                                            {"singleDealing", 0.25f},
                                            {"tripleDealing", 0.25f},
                                            {"error", 1},
                                            {"move", 1},
                                            {"points", 1},
                                            {"shuffle", 1},
                                            {"sort", 1},
                                            {"swipe", 0.8f}}};

std::size_t IndexOf(Sounds::Clip clip) {
    return static_cast<std::size_t>(clip);
}
}  // namespace

Sounds::Sounds(const PlayerPrefsUtils& prefs, const std::shared_ptr<engine::AudioBackend>& backend)
    : prefs_(prefs) {
    for (std::size_t i = 0; i < players_.size(); ++i) {
        players_[i] = SetAudioGO(kClips[i].name, backend);
    }
    // Set after all are loaded, as the volumes always were.
    for (std::size_t i = 0; i < players_.size(); ++i) {
        if (kClips[i].volume != 1) players_[i]->SetVolume(kClips[i].volume);
    }
}

Sounds::~Sounds() = default;

void Sounds::Play(Clip clip) const {
    // The setting is read at every request, so switching sound off silences the next effect.
    if (prefs_.ShouldPlaySounds()) players_[IndexOf(clip)]->Play();
}

const engine::EffectPlayer& Sounds::Player(Clip clip) const {
    return *players_[IndexOf(clip)];
}

std::unique_ptr<engine::EffectPlayer> Sounds::SetAudioGO(
    const std::string& clipName, const std::shared_ptr<engine::AudioBackend>& backend) {
    return std::make_unique<engine::EffectPlayer>("Sound_" + clipName, "Audio/" + clipName,
                                                  backend);
}

}  // namespace vorlin
