#pragma once

#include "engine/audio/audio_backend.h"

namespace engine {

// Loads every clip and plays nothing: the game without a sound device.
class SilentAudioBackend final : public AudioBackend {
  public:
    std::optional<Channel> Load(std::string_view) override { return nextChannel_++; }
    void Release(Channel) override {}
    void SetVolume(Channel, float) override {}
    void PlayFromStart(Channel) override {}

  private:
    Channel nextChannel_ = 0;
};

}  // namespace engine
