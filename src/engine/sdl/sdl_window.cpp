/*
 * Opens a window with a renderer, converts between window points and drawable pixels, presents
 * frames and saves them as PNG files. Creation settles the hints and the size first, then makes
 * the window and the renderer, and an object exists only once both have succeeded. Both
 * conversions ask SDL for the current sizes at each call, so a resize or a move to a screen of
 * another density needs no bookkeeping here.
 */
#include "engine/sdl/sdl_window.h"

#include "engine/sdl/window_fit.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/log.h"

namespace engine {

namespace {

// SDL_GetHint also sees the environment variable of the hint's name, so the choice can come from
// outside the program; null means nobody chose.
bool SoftwareRendererChosen() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

// The software renderer draws into memory; handing its pixels to the window through a GPU
// texture loads a GL driver (an emulated one on a machine without a GPU) that costs more
// memory and time than the drawing itself. The environment may still ask for it.
void ShowSoftwarePixelsDirectly() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options) {
    // Offscreen, the window's pixels stay in memory: no GPU driver is loaded behind them.
    if (options.offscreen || SoftwareRendererChosen()) ShowSoftwarePixelsDirectly();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    WindowSize size{options.width, options.height};
    if (options.fitToScreen) {
        SDL_Rect usable{};
        // When the display's bounds can't be read, the requested size stands.
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            size = FitWindowToScreen(size, {usable.w, usable.h});
        }
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!window) {
        Log::Error(std::string("video: cannot open a window (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 320, 240);
    SDL_Renderer* renderer = nullptr;
    if (!options.offscreen) {
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    // Reached by two ways: offscreen, where no accelerated renderer was tried, and on screen when
    // that attempt failed.
    if (!renderer) {
        ShowSoftwarePixelsDirectly();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("video: cannot draw into the window (") + SDL_GetError() + ")");
        // No SdlWindow owns the window yet, so it is destroyed by hand here.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Read from the renderer that was made, not from the flags asked for: the software fallback
    // doesn't request vsync.
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("video: ") + SDL_GetCurrentVideoDriver() + ", renderer " + info.name +
              (vsync ? ", vsync" : ", frame rate capped"));
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {}

SdlWindow::~SdlWindow() {
    // The renderer goes first, since it draws into the window.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

unsigned SdlWindow::Id() const {
    return SDL_GetWindowID(window_);
}

PixelRect SdlWindow::Drawable() const {
    int w = 0;
    int h = 0;
    // The fallback counts points, which equal pixels only where the screen isn't high-DPI.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return {0, 0, w, h};
}

// Scales each axis by drawable over window size: with 800×600 points and 1600×1200 pixels, (100,
// 50) becomes (200, 100). A window without area returns the point unchanged, which avoids dividing
// by zero.
Vec2 SdlWindow::PointsToDrawable(Vec2 points) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const PixelRect drawable = Drawable();
    if (w <= 0 || h <= 0) return points;
    return {points.x * static_cast<float>(drawable.w) / static_cast<float>(w),
            points.y * static_cast<float>(drawable.h) / static_cast<float>(h)};
}

// The inverse, guarded on the drawable's size because that is the divisor here.
Vec2 SdlWindow::DrawableToPoints(Vec2 drawable) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const PixelRect size = Drawable();
    if (size.w <= 0 || size.h <= 0) return drawable;
    return {drawable.x * static_cast<float>(w) / static_cast<float>(size.w),
            drawable.y * static_cast<float>(h) / static_cast<float>(size.h)};
}

void SdlWindow::Present() {
    SDL_RenderPresent(renderer_);
}

void SdlWindow::Minimize() {
    SDL_MinimizeWindow(window_);
}

bool SdlWindow::SaveScreenshot(const std::filesystem::path& file) const {
    const PixelRect drawable = Drawable();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, drawable.w, drawable.h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool saved = false;
    // Reads the renderer's current target, whose contents SDL leaves undefined after
    // SDL_RenderPresent, so take the screenshot after drawing and before Present.
    if (surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        surface->pixels, surface->pitch) == 0) {
        std::error_code error;
        // The error code keeps a failure from throwing; a folder that couldn't be made shows up as
        // a failed save below.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
        saved = IMG_SavePNG(surface, file.c_str()) == 0;
    }
    if (!saved) Log::Error("screenshot: cannot write " + file.string() + ": " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
