#pragma once

#include <array>
#include <memory>
#include <string>

namespace engine {
class EffectPlayer;
}

namespace vorlin {

class PlayerPrefsUtils;

// The nine sound effects of the screen created last. Every play obeys the sound setting.
struct Sounds {
    // A player of the current screen; null once its screen is gone.
    using Effect = engine::EffectPlayer*;

    static inline Effect buttonAudio = nullptr;
    static inline Effect singleDealingAudio = nullptr;
    static inline Effect tripleDealingAudio = nullptr;
    static inline Effect errorAudio = nullptr;
    static inline Effect moveAudio = nullptr;
    static inline Effect pointsAudio = nullptr;
    static inline Effect shuffleAudio = nullptr;
    static inline Effect sortAudio = nullptr;
    static inline Effect swipeAudio = nullptr;
    // The sound setting of the app whose screen made the set last.
    static inline const PlayerPrefsUtils* prefs = nullptr;

    // The players of one screen, which owns them: the fields above point at the set made last,
    // and are cleared when it goes, so nothing audio outlives its screen.
    class Set {
      public:
        explicit Set(const PlayerPrefsUtils& prefs);
        ~Set();
        Set(const Set&) = delete;
        Set& operator=(const Set&) = delete;

      private:
        std::array<std::unique_ptr<engine::EffectPlayer>, 9> players_;
        const PlayerPrefsUtils& prefs_;
    };

    // Creates the nine effect players for the screen being created, replacing those of the
    // previous screen in the fields; they obey the sound setting of these preferences, which
    // outlive the set. The screen keeps the set for as long as it lives.
    [[nodiscard]] static std::unique_ptr<Set> InitSounds(const PlayerPrefsUtils& prefs);
    // One effect player for the clip "Audio/<name>".
    static std::unique_ptr<engine::EffectPlayer> SetAudioGO(const std::string& clipName);
    static void SetVolume(Effect effect, float volume);
    // Restarts the effect from its beginning when sounds are on; nothing otherwise.
    static void PlaySound(Effect effect);
};

}  // namespace vorlin
