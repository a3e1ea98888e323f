/*
 * Stands in for a sound device by noting each play instead of sounding it. Loading hands out
 * channels, and playing copies the channel's clip and volume into a bounded log, while separate
 * counters keep the totals.
 */
#include "engine/audio/recording_audio_backend.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

std::optional<AudioBackend::Channel> RecordingAudioBackend::Load(std::string_view resourcePath) {
    if (missing_.contains(resourcePath)) return std::nullopt;
    // Numbers go up with each load and are not reused after a release, so a stale channel is
    // detected rather than reaching another clip.
    const Channel channel = nextChannel_++;
    channels_.emplace(channel, Slot{std::string(resourcePath)});
    return channel;
}

RecordingAudioBackend::Slot& RecordingAudioBackend::LoadedSlot(Channel channel) {
    const auto slot = channels_.find(channel);
    if (slot == channels_.end()) {
        throw std::logic_error("channel " + std::to_string(channel) +
                               " is not loaded or was released");
    }
    return slot->second;
}

void RecordingAudioBackend::Release(Channel channel) {
    // Called for its check alone: releasing an unknown channel, or the same one twice, throws.
    LoadedSlot(channel);
    channels_.erase(channel);
}

void RecordingAudioBackend::SetVolume(Channel channel, float volume) {
    LoadedSlot(channel).volume = volume;
}

void RecordingAudioBackend::PlayFromStart(Channel channel) {
    const Slot& slot = LoadedSlot(channel);
    plays_.push_back(
        {slot.clip, slot.volume, nowMs_ ? std::optional<std::int64_t>(nowMs_()) : std::nullopt});
    // Drops the oldest record once the log is full; the counters below still include it.
    if (plays_.size() > kKeptPlays) plays_.pop_front();
    ++playCount_;
    ++playsPerClip_[slot.clip];
}

std::vector<std::string> RecordingAudioBackend::PlayedClips() const {
    std::vector<std::string> clips;
    for (const PlayRecord& play : plays_) clips.push_back(play.clip);
    return clips;
}

std::size_t RecordingAudioBackend::PlayCountOf(std::string_view clip) const {
    const auto count = playsPerClip_.find(clip);
    return count != playsPerClip_.end() ? count->second : 0;
}

// A mark is an earlier total play count. With 10 plays counted and 4 kept, firstKept is 6: mark 8
// returns the last two, mark 10 nothing, and mark 5 throws because play 6 is gone.
std::vector<PlayRecord> RecordingAudioBackend::PlaysSince(std::size_t mark) const {
    const std::size_t firstKept = playCount_ - plays_.size();
    if (mark < firstKept || mark > playCount_) {
        throw std::logic_error("the plays after play " + std::to_string(mark) +
                               " are not all kept (kept: after " + std::to_string(firstKept) +
                               " up to " + std::to_string(playCount_) + ")");
    }
    return {plays_.begin() + static_cast<std::ptrdiff_t>(mark - firstKept), plays_.end()};
}

// Counting restarts at zero, so marks taken earlier no longer apply. Channels stay loaded with
// their volumes.
void RecordingAudioBackend::ClearPlays() {
    plays_.clear();
    playCount_ = 0;
    playsPerClip_.clear();
}

std::vector<std::string> RecordingAudioBackend::LoadedClips() const {
    std::vector<std::string> clips;
    // A clip loaded on two channels is listed twice.
    for (const auto& [channel, slot] : channels_) clips.push_back(slot.clip);
    return clips;
}

}  // namespace engine
