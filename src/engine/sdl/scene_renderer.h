#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/sdl/draw_list.h"
#include "engine/sdl/image_cache.h"
#include "engine/sdl/label_renderer.h"
#include "engine/sdl/viewport.h"
#include "engine/ui/scene.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws a scene's element tree into the viewport, depth-first in tree order (children over
// their parent, later siblings over earlier ones): each shown element's image (tinted, rotated,
// scaled, nine-sliced when its picture says so), then its text label; a scroll view's content is
// clipped to the viewport's rectangle. Inactive elements, templates and everything below them
// are not drawn. A hovered or pressed button's pictures, and those of everything it holds, are
// tinted by its look (button_look.h); upright pictures are drawn between whole pixels.
//
// The software renderer keeps what the leading drawing calls of the last frame drew, as long as
// they stay the same, in a picture of its own: a frame copies it and draws only the calls from
// the first one that changed (cards flying over the table redraw the cards, not the table).
// The pixels are the same as drawing everything.
class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, ImageCache& images, LabelRenderer& labels);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the whole drawable area (the bars stay black), then draws the scene.
    void Draw(Scene& scene, PixelRect viewport);

    // How many drawing calls of the last frame came from the kept picture (tests, benchmarks).
    std::size_t KeptCalls() const { return kept_; }

  private:
    void DrawWhole();
    void DrawOverKeptPicture(int width, int height);
    bool PrepareKeptPicture(int width, int height);
    void Clear();
    // Runs the calls [from, to) of the list.
    void Run(std::size_t from, std::size_t to);
    void DrawPicture(const DrawItem& item);
    // One copy of the picture: nine-sliced, upright between whole pixels, or turned.
    void CopyPicture(const LoadedImage& picture, const DrawItem& item);
    void DrawFill(const DrawItem& item);

    SDL_Renderer* renderer_;
    ImageCache& images_;
    LabelRenderer& labels_;
    float pixelsPerUnit_ = 1;
    DrawList list_;
    DrawList drawn_;  // the last frame's calls
    bool keepsPicture_ = false;
    SDL_Texture* keptPicture_ = nullptr;  // the first kept_ calls of drawn_, over black
    int keptWidth_ = 0;
    int keptHeight_ = 0;
    std::size_t kept_ = 0;
    bool keptValid_ = false;
    bool clipKnown_ = false;
    PixelRect clip_{};
};

}  // namespace engine
