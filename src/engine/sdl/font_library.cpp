/*
 * Locates a regular and a bold face once, then opens them on demand, one font for each pixel size
 * and weight. Get is the cache that Width and LineSkip both go through, and both have an answer
 * when there is no font. The library owns the fonts: a pointer from Get ends with it, and it must
 * go before SDL_ttf is shut down.
 */
#include "engine/sdl/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace engine {

namespace {
constexpr const char* kRegularFace = "DejaVuSans.ttf";
constexpr const char* kBoldFace = "DejaVuSans-Bold.ttf";
}  // namespace

std::optional<std::filesystem::path> FindFontFile(std::string_view fileName) {
    std::vector<std::filesystem::path> folders;
    // An empty variable counts as unset. A folder given here is searched before the fixed ones,
    // and the first match wins.
    if (const char* dir = std::getenv("VORLIN_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                            "/usr/share/fonts/dejavu", "/usr/local/share/fonts", "/system/fonts"}) {
        folders.emplace_back(dir);
    }
    for (const auto& folder : folders) {
        std::error_code error;
        const auto candidate = folder / fileName;
        // The overload with an error code answers false for a missing or unreadable folder instead
        // of throwing.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

FontLibrary::FontLibrary() : regular_(FindFontFile(kRegularFace)), bold_(FindFontFile(kBoldFace)) {
    if (!regular_) {
        Log::Error(std::string("fonts: ") + kRegularFace +
                   " not found (install fonts-dejavu-core); texts are not drawn");
        // Shared with Get, so a library logs at most one font error.
        reported_ = true;
    }
    // Without the bold face, bold text falls back to the regular one.
    if (!bold_) bold_ = regular_;
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) {
        // Null entries record failed opens and have nothing to close.
        if (font) TTF_CloseFont(font);
    }
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    // Clamped before the key is made, so sizes 400 and 500 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 400);
    const auto key = std::make_pair(pixelSize, bold);
    // A stored null is returned as well: a failed open is not tried again on every call.
    if (auto found = open_.find(key); found != open_.end()) return found->second;
    const auto& file = bold ? bold_ : regular_;
    TTF_Font* font = file ? TTF_OpenFont(file->c_str(), pixelSize) : nullptr;
    if (!font && file && !reported_) {
        Log::Error("fonts: cannot open " + file->string() + ": " + TTF_GetError());
        reported_ = true;
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_[key] = font;
    return font;
}

float FontLibrary::Width(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    if (!font || text.empty()) return 0;
    int w = 0;
    int h = 0;
    // The copy supplies the terminating zero that a string_view need not have.
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

int FontLibrary::LineSkip(int pixelSize) {
    TTF_Font* font = Get(pixelSize, false);
    // Without a font the pixel size serves as the line height, so 24 gives 24 and lines still
    // advance.
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

}  // namespace engine
