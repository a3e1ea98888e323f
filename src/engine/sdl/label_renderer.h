#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/font_library.h"
#include "engine/sdl/text_layout.h"
#include "engine/ui/components.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A label laid out at one pixel size.
struct LabelLayout {
    std::vector<TextLine> lines;
    int pixelSize = 0;
    int lineSkip = 0;
    int fontHeight = 0;
    float width = 0;   // the widest line
    float height = 0;  // from the first line's top to the last line's bottom
};

// Where a label is drawn, in drawable pixels: the element's box before rotation.
struct LabelBox {
    float centreX = 0;
    float centreY = 0;
    float width = 0;
    float height = 0;
    float angle = 0;  // degrees clockwise on screen
    // A label that does not follow its content may shrink its font (to half at most) so its
    // text stays inside the box instead of spilling over.
    bool mayShrink = false;
};

// Lays out, measures and draws text labels with the real font. Rendered labels are kept as
// textures while they are drawn and dropped a while after they stop being drawn.
class LabelRenderer {
  public:
    LabelRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~LabelRenderer();
    LabelRenderer(const LabelRenderer&) = delete;
    LabelRenderer& operator=(const LabelRenderer&) = delete;

    // wrapWidth <= 0: no wrapping.
    LabelLayout LayOut(const Text& text, int pixelSize, float wrapWidth);
    // The size in units of a label `width` units wide at `pixelsPerUnit` (Scene::SetTextMeasure).
    Vec2 Measure(const Text& text, float width, float pixelsPerUnit);
    // The pixel size for the font size at the scale.
    static int PixelSize(float fontSize, float pixelsPerUnit);

    void Draw(const Text& text, float pixelsPerUnit, const LabelBox& box);
    // Drops the textures not drawn for a while.
    void EndFrame();

  private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    LabelLayout Fitted(const Text& text, float pixelsPerUnit, const LabelBox& box);
    Cached Render(const LabelLayout& layout, Alignment alignment);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, Cached> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
