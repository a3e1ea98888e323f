#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/sdl/rich_text.h"

struct _TTF_Font;

namespace engine {

// Finds a font file by name in the usual system font folders (and in $VORLIN_FONT_DIR first).
std::optional<std::filesystem::path> FindFontFile(std::string_view fileName);

// DejaVu Sans, regular and bold, opened once per pixel size. Needs TTF_Init. A font that cannot
// be found or opened is logged once; texts in it then measure as empty and draw nothing.
class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null when the face is missing. Sizes are clamped to 1..400 pixels.
    _TTF_Font* Get(int pixelSize, bool bold);
    // The width of the text in pixels.
    float Width(std::string_view text, int pixelSize, bool bold);
    // The distance between two baselines.
    int LineSkip(int pixelSize);

  private:
    std::optional<std::filesystem::path> regular_;
    std::optional<std::filesystem::path> bold_;
    std::map<std::pair<int, bool>, _TTF_Font*> open_;
    bool reported_ = false;
};

}  // namespace engine
