#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

// One sound effect: one clip on one channel, at one volume. Playing restarts the clip from its
// beginning, also while it is still sounding; it never layers a second copy. The clip is loaded
// when the player is made and released when it goes.
class EffectPlayer {
  public:
    // The player keeps the backend it was loaded on.
    EffectPlayer(std::string name, std::string resourcePath, std::shared_ptr<AudioBackend> backend);
    ~EffectPlayer();
    EffectPlayer(const EffectPlayer&) = delete;
    EffectPlayer& operator=(const EffectPlayer&) = delete;

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return channel_.has_value(); }

    float Volume() const { return volume_; }
    // Clamped to 0 (silent) .. 1 (full, the default).
    void SetVolume(float volume);
    void Play();

  private:
    std::string name_;
    std::string resourcePath_;
    std::shared_ptr<AudioBackend> backend_;
    std::optional<AudioBackend::Channel> channel_;
    float volume_ = 1;
};

}  // namespace engine
