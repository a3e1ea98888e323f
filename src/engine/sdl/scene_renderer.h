#pragma once

#include "engine/sdl/image_cache.h"
#include "engine/sdl/label_renderer.h"
#include "engine/sdl/viewport.h"
#include "engine/ui/scene.h"

struct SDL_Renderer;

namespace engine {

// Draws a scene's element tree into the viewport, depth-first in tree order (children over
// their parent, later siblings over earlier ones): each shown element's image (tinted, rotated,
// scaled, nine-sliced when its picture says so), then its text label; a scroll view's content is
// clipped to the viewport's rectangle. Inactive elements, templates and everything below them
// are not drawn.
class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, ImageCache& images, LabelRenderer& labels);

    // Clears the whole drawable area (the bars stay black), then draws the scene.
    void Draw(Scene& scene, PixelRect viewport);

  private:
    struct Placement {
        float centreX;
        float centreY;
        float width;
        float height;
        float angle;  // clockwise on screen
        bool flipX;
        bool flipY;
    };

    Placement Place(const Element& element) const;
    void DrawElement(const Element& element, PixelRect clip);
    void DrawImage(const Image& image, const Placement& at);
    void DrawLabel(const Element& element, const Text& text, const Placement& at);

    SDL_Renderer* renderer_;
    ImageCache& images_;
    LabelRenderer& labels_;
    PixelRect viewport_{};
    float pixelsPerUnit_ = 1;
};

}  // namespace engine
