#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// One play as heard: the clip's resource path, its volume then, and the time if a clock was
// given.
struct PlayRecord {
    std::string clip;
    float volume = 1;
    std::optional<std::int64_t> timeMs;

    friend bool operator==(const PlayRecord&, const PlayRecord&) = default;
};

// A backend for tests: remembers the loaded clips and every play.
class RecordingAudioBackend final : public AudioBackend {
  public:
    explicit RecordingAudioBackend(std::function<std::int64_t()> nowMs = {})
        : nowMs_(std::move(nowMs)) {}

    std::optional<Channel> Load(std::string_view resourcePath) override;
    void Release(Channel channel) override;
    void SetVolume(Channel channel, float volume) override;
    void PlayFromStart(Channel channel) override;

    // Loading this clip fails from now on.
    void MakeMissing(std::string resourcePath) { missing_.insert(std::move(resourcePath)); }
    const std::vector<PlayRecord>& Plays() const { return plays_; }
    std::vector<std::string> PlayedClips() const;
    // The clips loaded and not yet released, in loading order.
    std::vector<std::string> LoadedClips() const;
    void ClearPlays() { plays_.clear(); }

  private:
    struct Slot {
        std::string clip;
        float volume = 1;
        bool released = false;
    };

    std::function<std::int64_t()> nowMs_;
    std::set<std::string, std::less<>> missing_;
    std::vector<Slot> channels_;  // indexed by channel
    std::vector<PlayRecord> plays_;
};

}  // namespace engine
