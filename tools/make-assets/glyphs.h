#pragma once

#include <map>
#include <string>
#include <utility>

#include "canvas.h"

struct _TTF_Font;

namespace assets {

// DejaVu Sans, regular and bold, by pixel size. Needs TTF_Init; throws when the font is missing.
class Fonts {
  public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    _TTF_Font* Get(int pixelSize, bool bold);

  private:
    std::string regular_;
    std::string bold_;
    std::map<std::pair<int, bool>, _TTF_Font*> open_;
};

struct TextPlacement {
    float centreX = 0;
    float centreY = 0;
    bool upsideDown = false;  // turned by 180 degrees about the centre (a card's lower index)
    float gap = -1;  // between the ink of neighbouring characters; negative: the font's spacing
};

// Draws the text so that the box around its ink is centred on the placement: symbols and
// marks sit exactly where a card's design puts them, whatever the font's bearings.
void DrawText(Canvas& canvas, _TTF_Font* font, const std::string& text, Rgba color,
              const TextPlacement& placement);

}  // namespace assets
