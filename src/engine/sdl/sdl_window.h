#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/sdl/viewport.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct WindowOptions {
    std::string title = "Vorlin";
    int width = 800;
    int height = 600;
    // Hidden, drawn by the software renderer: the same pixels on every machine (screenshots).
    bool offscreen = false;
    // Made smaller, its shape kept, where the screen it opens on has no room for it.
    bool fitToScreen = false;
};

// The window and its renderer. The drawable may have more pixels than the window has points
// (high-DPI screens); everything drawn and every pointer position is in drawable pixels.
class SdlWindow {
  public:
    // Null (and logged) when no window or renderer can be made.
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    unsigned Id() const;

    // The drawable size in pixels; the screen is all of it (the scenes' layouts take any shape).
    PixelRect Drawable() const;
    PixelRect Viewport() const { return Drawable(); }
    // Window points (mouse events) to drawable pixels and back.
    Vec2 PointsToDrawable(Vec2 points) const;
    Vec2 DrawableToPoints(Vec2 drawable) const;

    void Present();
    void Minimize();
    // Writes what was drawn last (the whole drawable area) as a PNG; logs and answers false on
    // failure.
    bool SaveScreenshot(const std::filesystem::path& file) const;

  private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace engine
