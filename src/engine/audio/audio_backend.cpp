#include "engine/audio/audio_backend.h"

namespace engine {

namespace {
std::shared_ptr<AudioBackend>& Current() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend::Channel RecordingAudioBackend::Load(const std::string& resourcePath) {
    channels_.push_back({resourcePath, 1});
    return static_cast<Channel>(channels_.size() - 1);
}

void RecordingAudioBackend::SetVolume(Channel channel, float volume) {
    if (channel >= 0 && channel < static_cast<Channel>(channels_.size())) {
        channels_[static_cast<std::size_t>(channel)].volume = volume;
    }
}

void RecordingAudioBackend::Play(Channel channel) {
    if (channel < 0 || channel >= static_cast<Channel>(channels_.size())) return;
    const Loaded& loaded = channels_[static_cast<std::size_t>(channel)];
    history_.push_back({loaded.clip, loaded.volume});
}

std::vector<std::string> RecordingAudioBackend::ClipsPlayed() const {
    std::vector<std::string> clips;
    for (const Played& played : history_) clips.push_back(played.clip);
    return clips;
}

AudioBackend& CurrentAudioBackend() {
    return *Current();
}

void SetAudioBackend(std::shared_ptr<AudioBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
}

EffectPlayer::EffectPlayer(std::string name, std::string resourcePath)
    : backend_(Current()),
      name_(std::move(name)),
      clip_(std::move(resourcePath)),
      channel_(backend_->Load(clip_)) {}

void EffectPlayer::SetVolume(float volume) {
    volume_ = volume;
    backend_->SetVolume(channel_, volume);
}

void EffectPlayer::Play() {
    backend_->Play(channel_);
}

}  // namespace engine
