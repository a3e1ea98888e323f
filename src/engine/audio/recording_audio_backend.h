#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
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

// A backend for tests and the headless app: remembers the loaded clips, the latest plays and
// how often each clip was played. Only the latest plays are kept, and a released channel is
// forgotten, so that thousands of games in one headless run stay in bounded memory.
class RecordingAudioBackend final : public AudioBackend {
  public:
    // More than a whole deck's plays, so a test can look back over one deck.
    static constexpr std::size_t kKeptPlays = 512;

    explicit RecordingAudioBackend(std::function<std::int64_t()> nowMs = {})
        : nowMs_(std::move(nowMs)) {}

    std::optional<Channel> Load(std::string_view resourcePath) override;
    void Release(Channel channel) override;
    void SetVolume(Channel channel, float volume) override;
    void PlayFromStart(Channel channel) override;

    // Loading this clip fails from now on.
    void MakeMissing(std::string resourcePath) { missing_.insert(std::move(resourcePath)); }

    // The latest plays, at most kKeptPlays, oldest first.
    std::vector<PlayRecord> Plays() const { return {plays_.begin(), plays_.end()}; }
    std::vector<std::string> PlayedClips() const;
    // Every play since the start or the last ClearPlays, also those no longer kept: a mark for
    // PlaysSince.
    std::size_t PlayCount() const { return playCount_; }
    std::size_t PlayCountOf(std::string_view clip) const;
    // The plays after the mark, oldest first; throws std::logic_error when some of them are no
    // longer kept.
    std::vector<PlayRecord> PlaysSince(std::size_t mark) const;
    void ClearPlays();

    // The clips loaded and not yet released, in loading order.
    std::vector<std::string> LoadedClips() const;

  private:
    struct Slot {
        std::string clip;
        float volume = 1;
    };

    Slot& LoadedSlot(Channel channel);  // throws std::logic_error when it is not loaded

    std::function<std::int64_t()> nowMs_;
    std::set<std::string, std::less<>> missing_;
    std::map<Channel, Slot> channels_;  // the loaded ones; channels count up, never reused
    Channel nextChannel_ = 0;
    std::deque<PlayRecord> plays_;
    std::size_t playCount_ = 0;
    std::map<std::string, std::size_t, std::less<>> playsPerClip_;
};

}  // namespace engine
