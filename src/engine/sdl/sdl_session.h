#pragma once

#include <memory>

namespace engine {

// SDL's video and events, SDL_ttf and SDL_image for the life of the object. Create() logs why
// and answers null when the video driver cannot start (no display).
class SdlSession {
  public:
    static std::unique_ptr<SdlSession> Create();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

  private:
    SdlSession() = default;
};

}  // namespace engine
