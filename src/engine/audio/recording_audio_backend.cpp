/*
 * Records plays instead of sounding them: Load appends a slot whose index is the channel, and
 * PlayFromStart copies that slot's clip and volume into the list of plays. Released slots are
 * marked and not removed, so the other channels keep their numbers.
 */
#include "engine/audio/recording_audio_backend.h"

#include <stdexcept>

namespace engine {

std::optional<AudioBackend::Channel> RecordingAudioBackend::Load(std::string_view resourcePath) {
    if (missing_.contains(resourcePath)) return std::nullopt;
    channels_.push_back({std::string(resourcePath), 1, false});
    return static_cast<Channel>(channels_.size() - 1);
}

void RecordingAudioBackend::Release(Channel channel) {
    // A channel that Load never gave out makes at() throw std::out_of_range.
    channels_.at(channel).released = true;
}

void RecordingAudioBackend::SetVolume(Channel channel, float volume) {
    channels_.at(channel).volume = volume;
}

void RecordingAudioBackend::PlayFromStart(Channel channel) {
    const Slot& slot = channels_.at(channel);
    if (slot.released) throw std::logic_error("play on a released channel: " + slot.clip);
    // The volume is copied at this moment, so a later SetVolume leaves the record as it is.
    plays_.push_back(
        {slot.clip, slot.volume, nowMs_ ? std::optional<std::int64_t>(nowMs_()) : std::nullopt});
}

std::vector<std::string> RecordingAudioBackend::PlayedClips() const {
    std::vector<std::string> clips;
    for (const PlayRecord& play : plays_) clips.push_back(play.clip);
    return clips;
}

std::vector<std::string> RecordingAudioBackend::LoadedClips() const {
    std::vector<std::string> clips;
    for (const Slot& slot : channels_) {
        if (!slot.released) clips.push_back(slot.clip);
    }
    return clips;
}

}  // namespace engine
