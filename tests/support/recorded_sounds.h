#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "shell/app_services.h"
#include "shell/sounds.h"

namespace vorlin::test {

// The game's sounds loaded on a recording backend with default preferences, for a test's
// lifetime; a fixture derives from it to hear what was played.
class RecordedSounds {
  public:
    RecordedSounds() {
        engine::SetAudioBackend(audio);
        sounds = Sounds::InitSounds(services.prefs);
    }
    ~RecordedSounds() {
        sounds.reset();
        engine::SetAudioBackend(nullptr);
    }
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;

  protected:
    // In memory: the sound setting the players obey, and the texts of dialogs.
    AppServices services;
    std::shared_ptr<engine::RecordingAudioBackend> audio =
        std::make_shared<engine::RecordingAudioBackend>();
    std::unique_ptr<Sounds::Set> sounds;
};

}  // namespace vorlin::test
