#pragma once

#include <memory>
#include <string>

namespace engine {
class EffectPlayer;
}

namespace vorlin {

// The nine sound effects of the screen created last. Every play obeys the sound setting.
struct Sounds {
    using Effect = std::shared_ptr<engine::EffectPlayer>;

    static inline Effect buttonAudio;
    static inline Effect singleDealingAudio;
    static inline Effect tripleDealingAudio;
    static inline Effect errorAudio;
    static inline Effect moveAudio;
    static inline Effect pointsAudio;
    static inline Effect shuffleAudio;
    static inline Effect sortAudio;
    static inline Effect swipeAudio;

    // Creates the nine effect players, replacing those of the previous screen.
    static void InitSounds();
    // One effect player for the clip "Audio/<name>".
    static Effect SetAudioGO(const std::string& clipName);
    static void SetVolume(const Effect& effect, float volume);
    // Restarts the effect from its beginning when sounds are on; nothing otherwise.
    static void PlaySound(const Effect& effect);
};

}  // namespace vorlin
