#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where effect players send their sounds. A channel holds one clip; playing a channel restarts
// it from the beginning instead of layering a second copy.
class AudioBackend {
  public:
    using Channel = int;

    virtual ~AudioBackend() = default;
    // Loads the clip at the resource path ("Audio/button") into a new channel.
    virtual Channel Load(const std::string& resourcePath) = 0;
    virtual void SetVolume(Channel channel, float volume) = 0;
    virtual void Play(Channel channel) = 0;
};

// Plays nothing.
class SilentAudioBackend final : public AudioBackend {
  public:
    Channel Load(const std::string&) override { return next_++; }
    void SetVolume(Channel, float) override {}
    void Play(Channel) override {}

  private:
    Channel next_ = 0;
};

// Remembers what was played, for tests.
class RecordingAudioBackend final : public AudioBackend {
  public:
    struct Played {
        std::string clip;
        float volume;
    };

    Channel Load(const std::string& resourcePath) override;
    void SetVolume(Channel channel, float volume) override;
    void Play(Channel channel) override;

    const std::vector<Played>& History() const { return history_; }
    std::vector<std::string> ClipsPlayed() const;
    void Clear() { history_.clear(); }

  private:
    struct Loaded {
        std::string clip;
        float volume = 1;
    };
    std::vector<Loaded> channels_;
    std::vector<Played> history_;
};

// The backend every effect player created from now on uses; silent until one is set.
AudioBackend& CurrentAudioBackend();
void SetAudioBackend(std::shared_ptr<AudioBackend> backend);

// One effect: one clip, one volume, one channel.
class EffectPlayer {
  public:
    EffectPlayer(std::string name, std::string resourcePath);

    const std::string& Name() const { return name_; }
    const std::string& Clip() const { return clip_; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // Starts the clip from its beginning.
    void Play();

  private:
    std::shared_ptr<AudioBackend> backend_;
    std::string name_;
    std::string clip_;
    AudioBackend::Channel channel_;
    float volume_ = 1;
};

}  // namespace engine
