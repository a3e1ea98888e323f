/*
 * Ties one clip to one backend channel from construction to destruction. A clip that fails to load
 * leaves the channel empty, and the other methods then skip the backend, so callers need no check.
 */
#include "engine/audio/effect_player.h"

#include <algorithm>
#include <utility>

#include "engine/platform/log.h"

namespace engine {

// The load reads the members, as the parameters have been moved from. It relies on channel_ being
// declared after resourcePath_ and backend_, because members initialise in declaration order.
EffectPlayer::EffectPlayer(std::string name, std::string resourcePath,
                           std::shared_ptr<AudioBackend> backend)
    : name_(std::move(name)),
      resourcePath_(std::move(resourcePath)),
      backend_(std::move(backend)),
      channel_(backend_->Load(resourcePath_)) {
    if (!channel_)
        Log::Error("Audio clip not loaded, " + name_ + " stays silent: " + resourcePath_);
}

EffectPlayer::~EffectPlayer() {
    if (channel_) backend_->Release(*channel_);
}

void EffectPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (channel_) backend_->SetVolume(*channel_, volume_);
}

void EffectPlayer::Play() {
    if (channel_) backend_->PlayFromStart(*channel_);
}

}  // namespace engine
