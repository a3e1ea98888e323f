/*
 * Ties each loaded clip to a slot whose index is also its mixer channel number. Load decodes
 * through a cache keyed by path, takes the first free slot and grows the mixer's channels to fit;
 * SetVolume, PlayFromStart and Release then go through InUse, which turns away a channel that is
 * out of range or released. If the device did not open, open_ stays false: channels are still
 * handed out, but the mixer is left alone.
 */
#include "engine/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kFirstChannels = 16;

void ReportSilence(const char* error) {
    Log::Error(std::string("audio: no sound device (") + error + "); the game stays silent");
}
}  // namespace

SdlAudioBackend::SdlAudioBackend(ResourceLocator locator) : locator_(std::move(locator)) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ReportSilence(SDL_GetError());
            return;
        }
        // The destructor quits the subsystem only if it was started here; one that was already
        // running belongs to whoever started it.
        ownsAudioSubsystem_ = true;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        ReportSilence(Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kFirstChannels);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (open_) {
        // Halting comes before freeing, and freeing before Mix_CloseAudio, so no channel is still
        // reading samples when they go.
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
    }
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t SdlAudioBackend::ChannelsInUse() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.inUse; }));
}

Mix_Chunk* SdlAudioBackend::Decode(std::string_view resourcePath, bool& found) {
    // A failure is kept too, as a null chunk, so a missing or undecodable clip is not looked up or
    // logged again.
    if (auto known = chunks_.find(resourcePath); known != chunks_.end()) {
        found = known->second != nullptr;
        return known->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (const auto file = locator_.Find(resourcePath, {"wav", "ogg"})) {
        chunk = Mix_LoadWAV(file->c_str());
        if (!chunk) Log::Error("audio: cannot decode " + file->string() + ": " + Mix_GetError());
    }
    chunks_.emplace(std::string(resourcePath), chunk);
    found = chunk != nullptr;
    return chunk;
}

std::optional<AudioBackend::Channel> SdlAudioBackend::Load(std::string_view resourcePath) {
    Mix_Chunk* chunk = nullptr;
    if (open_) {
        bool found = false;
        chunk = Decode(resourcePath, found);
        if (!found) return std::nullopt;
    }
    auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.inUse; });
    // Growing the vector may move its slots; insert answers an iterator that is valid afterwards.
    if (free == slots_.end()) free = slots_.insert(slots_.end(), Slot{});
    *free = {chunk, true};
    const auto channel = static_cast<Channel>(free - slots_.begin());
    if (open_) {
        // Passing -1 only asks for the count. With 16 channels, the seventeenth slot is channel
        // 16, so (16 + 1) * 2 = 34 are allocated.
        if (channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels((channel + 1) * 2);
        // A reused channel would otherwise keep the volume set by its former holder.
        Mix_Volume(channel, MIX_MAX_VOLUME);
    }
    return channel;
}

SdlAudioBackend::Slot* SdlAudioBackend::InUse(Channel channel) {
    if (channel < 0 || channel >= static_cast<Channel>(slots_.size())) return nullptr;
    Slot& slot = slots_[static_cast<std::size_t>(channel)];
    return slot.inUse ? &slot : nullptr;
}

void SdlAudioBackend::Release(Channel channel) {
    // What the channel still plays plays out: the button sound of a touch that leaves a screen
    // outlives that screen.
    if (Slot* slot = InUse(channel)) slot->inUse = false;
}

void SdlAudioBackend::SetVolume(Channel channel, float volume) {
    if (!open_ || !InUse(channel)) return;
    // The mixer takes whole steps from 0 to 128: 0.5 becomes 64, and 1.7 is clamped to 128.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::PlayFromStart(Channel channel) {
    Slot* slot = InUse(channel);
    // On a fixed channel the mixer halts what that channel plays and starts the clip anew.
    if (open_ && slot && slot->chunk) Mix_PlayChannel(channel, slot->chunk, 0);
}

}  // namespace engine
