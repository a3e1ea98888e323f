#pragma once

#include "engine/sdl/button_look.h"
#include "engine/sdl/image_cache.h"
#include "engine/sdl/label_renderer.h"
#include "engine/sdl/viewport.h"
#include "engine/ui/scene.h"

struct SDL_Renderer;
struct SDL_FRect;
struct SDL_Rect;

namespace engine {

// Draws a scene's element tree into the viewport, depth-first in tree order (children over
// their parent, later siblings over earlier ones): each shown element's image (tinted, rotated,
// scaled, nine-sliced when its picture says so), then its text label; a scroll view's content is
// clipped to the viewport's rectangle. Inactive elements, templates and everything below them
// are not drawn. A hovered or pressed button's pictures, and those of everything it holds, are
// tinted by its look (button_look.h).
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

    Placement Place(const Element& element, const ButtonLook& look) const;
    void DrawElement(const Element& element, PixelRect clip, ButtonLook look);
    void DrawImage(const Image& image, const Placement& at, PointerLook look);
    // One copy of the picture: nine-sliced, upright between whole pixels, or turned.
    void DrawPicture(const LoadedImage& picture, const SDL_FRect& destination,
                     const SDL_Rect& pixels, const Placement& at);
    void DrawLabel(const Element& element, const Text& text, const Placement& at);

    SDL_Renderer* renderer_;
    ImageCache& images_;
    LabelRenderer& labels_;
    PixelRect viewport_{};
    float pixelsPerUnit_ = 1;
};

}  // namespace engine
