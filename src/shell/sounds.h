#pragma once

#include <array>
#include <memory>
#include <string>

namespace engine {
class AudioBackend;
class EffectPlayer;
}  // namespace engine

namespace vorlin {

class PlayerPrefsUtils;

// The nine sound effects of one screen, which owns them: its controller makes them and they go
// with it, so nothing audio outlives its screen, and two apps each play their own. Every play
// obeys the sound setting of the app's preferences, which outlive the screen, and sounds on the
// app's backend.
class Sounds {
  public:
    enum class Clip {
        button,
        singleDealing,
        tripleDealing,
        error,
        move,
        points,
        shuffle,
        sort,
        swipe
    };

    Sounds(const PlayerPrefsUtils& prefs, const std::shared_ptr<engine::AudioBackend>& backend);
    ~Sounds();
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    // Restarts the clip from its beginning when sounds are on; nothing otherwise.
    void Play(Clip clip) const;
    const engine::EffectPlayer& Player(Clip clip) const;

    // One effect player for the clip "Audio/<name>".
    static std::unique_ptr<engine::EffectPlayer> SetAudioGO(
        const std::string& clipName, const std::shared_ptr<engine::AudioBackend>& backend);

  private:
    std::array<std::unique_ptr<engine::EffectPlayer>, 9> players_;
    const PlayerPrefsUtils& prefs_;
};

}  // namespace vorlin
