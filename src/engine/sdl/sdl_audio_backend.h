#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/sdl/resource_locator.h"

struct Mix_Chunk;

namespace engine {

// Effects through SDL_mixer: each loaded clip plays on a mixer channel of its own, and playing
// that channel halts and restarts it, so a replay never layers a second copy while different
// effects sound together. A clip's samples are decoded once and shared by every screen that
// loads it; a released channel is reused without cutting off what it still plays.
//
// Without a sound device (the audio subsystem or Mix_OpenAudio fails) one line is logged and
// every clip loads onto a silent channel; the game goes on unchanged.
class SdlAudioBackend final : public AudioBackend {
  public:
    explicit SdlAudioBackend(ResourceLocator locator);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool IsOpen() const { return open_; }
    // Channels loaded and not released.
    std::size_t ChannelsInUse() const;

    std::optional<Channel> Load(std::string_view resourcePath) override;
    void Release(Channel channel) override;
    void SetVolume(Channel channel, float volume) override;
    void PlayFromStart(Channel channel) override;

  private:
    struct Slot {
        Mix_Chunk* chunk = nullptr;  // owned by chunks_; null on a silent backend
        bool inUse = false;
    };

    Mix_Chunk* Decode(std::string_view resourcePath, bool& found);
    Slot* InUse(Channel channel);

    ResourceLocator locator_;
    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::vector<Slot> slots_;  // indexed by channel
};

}  // namespace engine
