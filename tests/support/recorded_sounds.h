#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/prefs/prefs_store.h"
#include "shell/sounds.h"

namespace vorlin::test {

// The game's sounds loaded on a recording backend with default preferences, for a test's
// lifetime; a fixture derives from it to hear what was played.
class RecordedSounds {
  public:
    RecordedSounds() {
        engine::SetDefaultPrefs(std::make_unique<engine::PrefsStore>());
        engine::SetAudioBackend(audio);
        sounds = Sounds::InitSounds();
    }
    ~RecordedSounds() {
        sounds.reset();
        engine::SetAudioBackend(nullptr);
    }
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;

  protected:
    std::shared_ptr<engine::RecordingAudioBackend> audio =
        std::make_shared<engine::RecordingAudioBackend>();
    std::unique_ptr<Sounds::Set> sounds;
};

}  // namespace vorlin::test
