#include "engine/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/platform/log.h"

namespace engine {

std::unique_ptr<SdlSession> SdlSession::Create() {
    // Phones and desktops alike: touches stay touches, and the mouse is not faked from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A card game waits for its player: the screen saver may come as usual.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("video: cannot start (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Nothing is typed: no input method is started.
    SDL_StopTextInput();
    if (TTF_Init() != 0) {
        Log::Error(std::string("fonts: cannot start SDL_ttf (") + TTF_GetError() + ")");
        SDL_Quit();
        return nullptr;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Error(std::string("images: no PNG support (") + IMG_GetError() + ")");
    }
    return std::unique_ptr<SdlSession>(new SdlSession());
}

SdlSession::~SdlSession() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

}  // namespace engine
