/*
 * Draws rich text by rendering each label once to a texture and copying that to the screen from
 * then on. Draw builds a key from everything that shapes the picture; on a miss, Fitted finds a
 * font size, LayOut breaks the lines and Render paints them. Layout and rendering work in pixels,
 * while Measure converts its result back to units. EndFrame belongs after the draws of each frame:
 * it counts the frames by which unused labels are dropped.
 */
#include "engine/sdl/label_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/ui/alignment.h"

namespace engine {

namespace {

constexpr std::uint64_t kKeepUnusedFrames = 180;
constexpr float kSlack = 0.5f;  // rounding of pixel sizes never counts as overflow

// Copies the glyphs onto the label, keeping whichever pixel is more opaque where neighbouring
// glyphs overlap (an alpha blend onto a transparent surface would darken the edges).
void Composite(SDL_Surface* glyphs, SDL_Surface* target, int atX, int atY) {
    for (int y = 0; y < glyphs->h; ++y) {
        const int ty = atY + y;
        // The pixels are written straight to memory, so whatever falls outside the label must be
        // skipped here.
        if (ty < 0 || ty >= target->h) continue;
        const auto* src = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
        auto* dst =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + ty * target->pitch);
        for (int x = 0; x < glyphs->w; ++x) {
            const int tx = atX + x;
            if (tx < 0 || tx >= target->w) continue;
            // The top byte is the alpha in ARGB8888, the format of both surfaces. A glyph pixel of
            // alpha 200 replaces one of 90, never the reverse, and on a tie the earlier glyph
            // stays.
            if ((src[x] >> 24) > (dst[tx] >> 24)) dst[tx] = src[x];
        }
    }
}

std::string CacheKey(const Text& text, int pixelSize, const LabelBox& box) {
    std::string key = text.text;
    // Keeps the end of the text apart from the size; otherwise "Lv 1" at 12 pixels and "Lv " at
    // 112 would both begin "Lv 112".
    key += '\x1f';
    key += std::to_string(pixelSize);
    for (int channel : {text.color.r, text.color.g, text.color.b, text.color.a}) {
        key += ',' + std::to_string(channel);
    }
    key += text.bold ? "b" : "r";
    key += text.wrap ? "w" : "n";
    key += std::to_string(static_cast<int>(text.alignment));
    // The box counts only where it changes the layout, so a plain label keeps its texture when its
    // box is resized. Position and angle are left out because they are applied while drawing.
    if (text.wrap || box.mayShrink) key += ':' + std::to_string(std::lround(box.width));
    if (box.mayShrink) key += 'x' + std::to_string(std::lround(box.height));
    return key;
}

}  // namespace

LabelRenderer::LabelRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {}

// The renderer must still exist here, since the textures belong to it.
LabelRenderer::~LabelRenderer() {
    for (auto& [key, cached] : cache_) {
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    }
}

int LabelRenderer::PixelSize(float fontSize, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

LabelLayout LabelRenderer::LayOut(const Text& text, int pixelSize, float wrapWidth) {
    LabelLayout layout;
    layout.pixelSize = pixelSize;
    const auto runs = ParseRichText(text.text, {text.color, text.bold});
    const RunWidth width = [&](std::string_view piece, const TextStyle& style) {
        return fonts_.Width(piece, pixelSize, style.bold);
    };
    layout.lines = LayOutLines(runs, text.wrap ? wrapWidth : 0, width);
    // The regular face sets the height for the whole label, bold runs included. If it is missing,
    // the pixel size stands in.
    TTF_Font* font = fonts_.Get(pixelSize, false);
    layout.lineSkip = fonts_.LineSkip(pixelSize);
    layout.fontHeight = font ? TTF_FontHeight(font) : pixelSize;
    for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    // The last line takes the font's height instead of a full skip: three lines with a skip of 20
    // and a height of 18 need 58 pixels.
    layout.height = static_cast<float>(static_cast<int>(layout.lines.size() - 1) * layout.lineSkip +
                                       layout.fontHeight);
    return layout;
}

Vec2 LabelRenderer::Measure(const Text& text, float width, float pixelsPerUnit) {
    if (pixelsPerUnit <= 0) return {};
    const LabelLayout layout =
        LayOut(text, PixelSize(text.fontSize, pixelsPerUnit), width * pixelsPerUnit);
    const float measuredWidth = layout.width / pixelsPerUnit;
    // A word wider than the wrap width can make a line too long; the answer is still no wider than
    // the width offered.
    return {text.wrap ? std::min(width, measuredWidth) : measuredWidth,
            layout.height / pixelsPerUnit};
}

LabelLayout LabelRenderer::Fitted(const Text& text, float pixelsPerUnit, const LabelBox& box) {
    const int wanted = PixelSize(text.fontSize, pixelsPerUnit);
    LabelLayout layout = LayOut(text, wanted, box.width);
    if (!box.mayShrink) return layout;
    // Half the wanted size, rounded up, is the limit: 24 may go down to 12 and 25 to 13. Text that
    // is still too large there is left to overflow.
    const int smallest = std::max(1, (wanted + 1) / 2);
    while (layout.pixelSize > smallest &&
           (layout.width > box.width + kSlack || layout.height > box.height + kSlack)) {
        // Steps of about a twelfth, at least one pixel, so the loop must end: 24 goes to 22, 21,
        // 20 and on. Each size is laid out anew because the line breaks may change.
        const int next = std::max(smallest, layout.pixelSize - std::max(1, layout.pixelSize / 12));
        layout = LayOut(text, next, box.width);
    }
    return layout;
}

LabelRenderer::Cached LabelRenderer::Render(const LabelLayout& layout, Alignment alignment) {
    Cached cached;
    // Rounded up so that the last column is not cut off, and at least 1 because a texture cannot
    // have a zero side.
    cached.width = std::max(1, static_cast<int>(std::ceil(layout.width)));
    cached.height = std::max(1, static_cast<int>(std::ceil(layout.height)));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, cached.width, cached.height, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (!target) return cached;
    SDL_FillRect(target, nullptr, 0);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        float x = (static_cast<float>(cached.width) - line.width) * HorizontalFactor(alignment);
        const int y = static_cast<int>(i) * layout.lineSkip;
        for (const TextRun& run : line.runs) {
            TTF_Font* font = fonts_.Get(layout.pixelSize, run.style.bold);
            if (!font) continue;
            const SDL_Color color{run.style.color.r, run.style.color.g, run.style.color.b,
                                  run.style.color.a};
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), color)) {
                Composite(glyphs, target, static_cast<int>(std::lround(x)), y);
                SDL_FreeSurface(glyphs);
            }
            // Advances by the same measure that LayOut used, so the runs fill exactly the line
            // width that the alignment above relied on. A run that yields no glyph surface still
            // takes up its width.
            x += fonts_.Width(run.text, layout.pixelSize, run.style.bold);
        }
    }
    cached.texture = SDL_CreateTextureFromSurface(renderer_, target);
    SDL_FreeSurface(target);
    if (cached.texture) SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    return cached;
}

void LabelRenderer::Draw(const Text& text, float pixelsPerUnit, const LabelBox& box) {
    if (text.text.empty() || pixelsPerUnit <= 0) return;
    const std::string key = CacheKey(text, PixelSize(text.fontSize, pixelsPerUnit), box);
    auto found = cache_.find(key);
    if (found == cache_.end()) {
        // The key holds the wanted size, not the shrunken one, so a hit skips the fitting as well;
        // the box in the key keeps the result unambiguous.
        found = cache_.emplace(key, Render(Fitted(text, pixelsPerUnit, box), text.alignment)).first;
    }
    Cached& cached = found->second;
    cached.lastUsed = frame_;
    // A label without a texture stays cached too, so a failed rendering is not repeated on every
    // draw.
    if (!cached.texture) return;
    const auto w = static_cast<float>(cached.width);
    const auto h = static_cast<float>(cached.height);
    float x = box.centreX - box.width / 2 + (box.width - w) * HorizontalFactor(text.alignment);
    float y = box.centreY - box.height / 2 + (box.height - h) * VerticalFactor(text.alignment);
    if (box.angle == 0) {
        // Whole pixels keep the glyphs as crisp as the font drew them.
        x = std::round(x);
        y = std::round(y);
    }
    const SDL_FRect destination{x, y, w, h};
    // SDL takes the pivot relative to the destination's corner. This turns the label about the
    // centre of its box: with the centre at 100 and the label starting at 60, the pivot lies 40
    // pixels in, whatever the label's width.
    const SDL_FPoint centre{box.centreX - x, box.centreY - y};
    SDL_RenderCopyExF(renderer_, cached.texture, nullptr, &destination, box.angle, &centre,
                      SDL_FLIP_NONE);
}

void LabelRenderer::EndFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A label last drawn in frame 10 survives the check in frame 190 and goes in frame 191.
        if (frame_ - it->second.lastUsed > kKeepUnusedFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine
