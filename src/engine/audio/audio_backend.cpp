/*
 * Holds the process-wide audio backend in a function-local static that starts out silent, so that
 * CurrentAudioBackend has one to return before any is installed.
 */
#include "engine/audio/audio_backend.h"

#include <utility>

#include "engine/audio/silent_audio_backend.h"

namespace engine {

namespace {
std::shared_ptr<AudioBackend>& Installed() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudioBackend>();
    return backend;
}
}  // namespace

void SetAudioBackend(std::shared_ptr<AudioBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
}

std::shared_ptr<AudioBackend> CurrentAudioBackend() {
    return Installed();
}

}  // namespace engine
