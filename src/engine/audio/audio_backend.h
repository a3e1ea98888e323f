#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

// Where effect players sound. Each loaded clip gets a channel of its own, so playing it again
// restarts it instead of layering a second copy. Main thread only.
class AudioBackend {
  public:
    using Channel = int;

    virtual ~AudioBackend() = default;
    // Loads the clip at a resource path ("Audio/button") onto a new channel at full volume;
    // nothing when the clip cannot be loaded.
    virtual std::optional<Channel> Load(std::string_view resourcePath) = 0;
    virtual void Release(Channel channel) = 0;
    // 0 (silent) to 1 (full).
    virtual void SetVolume(Channel channel, float volume) = 0;
    // Starts the channel's clip from its beginning, cutting off its earlier play. Returns at
    // once.
    virtual void PlayFromStart(Channel channel) = 0;
};

}  // namespace engine
