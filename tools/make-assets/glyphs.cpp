/*
 * Opens fonts by size and draws text centred on its visible ink rather than on the font's metrics.
 * DrawText has Render turn each piece of text into an alpha map with ink bounds, discards pieces
 * without ink, lays the rest out around the centre and sends their pixels to Canvas::Blend. Fonts
 * owns the opened fonts, so it must outlive the use of any pointer from Get and be destroyed
 * before TTF_Quit, as it is in main.cpp.
 */
#include "glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/sdl/font_library.h"

namespace assets {

namespace {

std::string RequireFont(const char* name) {
    const auto file = engine::FindFontFile(name);
    if (!file)
        throw std::runtime_error(std::string(name) + " not found: install fonts-dejavu-core");
    return file->string();
}

// One rendered piece of text with the box around its ink (alpha only: the colour is applied
// when it is drawn).
struct Ink {
    std::vector<float> alpha;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    // Starting right below left marks a piece without ink; DrawText filters on exactly this.
    int right = -1;
    int bottom = -1;

    float At(int x, int y) const { return alpha[static_cast<std::size_t>(y * width + x)]; }
    int InkWidth() const { return right - left + 1; }
    int InkHeight() const { return bottom - top + 1; }
};

// A failed rendering or conversion returns an empty Ink instead of throwing, so that text is
// simply not drawn.
Ink Render(TTF_Font* font, const std::string& text) {
    Ink ink;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return ink;
    // Conversion fixes the byte order, so alpha is always the fourth byte of a pixel in the loop
    // below.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return ink;
    ink.width = surface->w;
    ink.height = surface->h;
    ink.alpha.resize(static_cast<std::size_t>(ink.width * ink.height));
    // The minimums start past the last column and row so that the first inked pixel replaces them.
    ink.left = ink.width;
    ink.top = ink.height;
    for (int y = 0; y < ink.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < ink.width; ++x) {
            const float a = static_cast<float>(row[x * 4 + 3]) / 255;
            ink.alpha[static_cast<std::size_t>(y * ink.width + x)] = a;
            // Very faint pixels do not widen the box and shift the centring: alpha 5 of 255 is
            // 0.0196 and ignored, 6 is 0.0235 and counts.
            if (a > 0.02f) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    SDL_FreeSurface(surface);
    return ink;
}

// Splits UTF-8 text by attaching continuation bytes, whose top bits are 10, to the byte before
// them. "10" gives two pieces, while a three-byte suit symbol stays whole.
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> points;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size() &&
               (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
            ++length;
        }
        points.push_back(text.substr(i, length));
        i += length;
    }
    return points;
}

}  // namespace

Fonts::Fonts()
    : regular_(RequireFont("DejaVuSans.ttf")), bold_(RequireFont("DejaVuSans-Bold.ttf")) {}

Fonts::~Fonts() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
}

// Opens each size and weight once and keeps it until destruction; callers must not close it. A
// failed open throws before anything is stored, so a later call tries again.
TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto found = open_.find(key); found != open_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont((bold ? bold_ : regular_).c_str(), pixelSize);
    if (!font) throw std::runtime_error(std::string("cannot open font: ") + TTF_GetError());
    open_[key] = font;
    return font;
}

void DrawText(Canvas& canvas, TTF_Font* font, const std::string& text, Rgba color,
              const TextPlacement& placement) {
    // Whole text, or character by character when the gap between characters is set.
    std::vector<Ink> pieces;
    if (placement.gap < 0) {
        pieces.push_back(Render(font, text));
    } else {
        for (const std::string& point : CodePoints(text)) pieces.push_back(Render(font, point));
    }
    // Blank pieces take no width and no gap, so a space disappears when characters are placed one
    // by one.
    std::erase_if(pieces, [](const Ink& ink) { return ink.right < ink.left; });
    if (pieces.empty()) return;

    // The pieces share a baseline (the top of their surfaces); the ink box spans all of them.
    int top = pieces[0].top;
    int bottom = pieces[0].bottom;
    float totalWidth = 0;
    for (const Ink& ink : pieces) {
        top = std::min(top, ink.top);
        bottom = std::max(bottom, ink.bottom);
        totalWidth += static_cast<float>(ink.InkWidth());
    }
    // Gaps lie only between pieces: "10" with gap 0.5 adds 0.5 once.
    totalWidth += std::max(placement.gap, 0.0f) * static_cast<float>(pieces.size() - 1);
    const float inkHeight = static_cast<float>(bottom - top + 1);

    float x = -totalWidth / 2;
    for (const Ink& ink : pieces) {
        for (int sy = ink.top; sy <= ink.bottom; ++sy) {
            for (int sx = ink.left; sx <= ink.right; ++sx) {
                const float a = ink.At(sx, sy);
                if (a <= 0) continue;
                // Offsets of the pixel's corner from the text's centre.
                float dx = x + static_cast<float>(sx - ink.left);
                float dy = static_cast<float>(sy - top) - inkHeight / 2;
                if (placement.upsideDown) {
                    // A pixel covers dx to dx + 1, so after the turn its left corner is at -dx -
                    // 1. For ink 4 wide, offsets -2 to 1 map to 1 to -2 and fill the same box;
                    // without the -1 the text would sit one pixel off.
                    dx = -dx - 1;
                    dy = -dy - 1;
                }
                canvas.Blend(static_cast<int>(std::lround(placement.centreX + dx)),
                             static_cast<int>(std::lround(placement.centreY + dy)), color, a);
            }
        }
        x += static_cast<float>(ink.InkWidth()) + std::max(placement.gap, 0.0f);
    }
}

}  // namespace assets
