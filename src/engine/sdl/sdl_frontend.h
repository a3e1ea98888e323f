#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/screen/app.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/image_cache.h"
#include "engine/sdl/label_renderer.h"
#include "engine/sdl/pointer_input.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/sdl_window.h"

union SDL_Event;

namespace engine {

// Connects an App to a window: sizes the app to the whole drawable area (live, as the window is
// resized or turned), gives each new screen
// the real font's text measure, turns SDL events into touches, scrolls and the back key, and
// draws the current screen.
class SdlFrontend {
  public:
    SdlFrontend(App& app, SdlWindow& window, ResourceLocator resources);
    ~SdlFrontend();
    SdlFrontend(const SdlFrontend&) = delete;
    SdlFrontend& operator=(const SdlFrontend&) = delete;

    // Before every frame: follows the window's size, a newly loaded screen and the mouse's hover
    // over redrawn buttons.
    void Sync();
    // Answers whether the event may change what is shown (input, resize, expose).
    bool Handle(const SDL_Event& event);
    bool QuitRequested() const { return quit_; }

    // Draws the current screen into the window (not yet presented).
    void Draw();
    // The first screen's pictures, decoded while the window opened; the first frame takes what
    // it draws, and the rest is let go after it.
    void UsePreloadedPictures(std::unique_ptr<PicturePreload> preload);
    // Whether the screen looks different from the last Draw.
    bool LooksChanged();

    // A touch at the centre of the element at the path (ResolveElementPath), delivered as a real
    // touch there in a frame of its own: the topmost shown button at that point gets it. False
    // when the element is missing or hidden, or no button took the touch.
    bool TouchElement(std::string_view path);
    // The same press without its release, in a frame of its own: the button looks pressed.
    bool PressElement(std::string_view path);
    // The window point at the centre of the element, for synthesised mouse events.
    std::optional<Vec2> ElementCentreInPoints(std::string_view path);

    LabelRenderer& Labels() { return labels_; }

  private:
    enum class PointerAction { down, move, up, mouseUp, hover };

    Scene* CurrentScene();
    void Pointer(PointerAction action, Vec2 screen);
    Vec2 ToScreen(Vec2 points) const;
    Vec2 FingerToScreen(float x, float y) const;
    void InstallTextMeasure(Scene& scene);

    App& app_;
    SdlWindow& window_;
    FontLibrary fonts_;
    ImageCache images_;
    LabelRenderer labels_;
    SceneRenderer renderer_;
    PointerInput pointer_;
    std::weak_ptr<const bool> measuredScene_;
    PixelRect viewport_{};
    std::size_t lastSignature_ = 0;
    bool quit_ = false;
    long long finger_ = -1;  // the finger that acts as the pointer
};

}  // namespace engine
