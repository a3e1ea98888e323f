#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/sdl/nine_slice.h"
#include "engine/sdl/resource_locator.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A loaded picture: its texture, size and optional nine-slice borders.
struct LoadedImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::optional<NineSlice> slice;
    bool missing = false;  // the placeholder stands in for it
};

// Pictures by resource path ("Images/card_back" -> <root>/Images/card_back.png), loaded once.
// A picture that cannot be loaded is logged once and drawn as the placeholder: a magenta box
// with a cross, impossible to miss and never a crash.
class ImageCache {
  public:
    ImageCache(SDL_Renderer* renderer, ResourceLocator locator);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    const LoadedImage& Get(const std::string& resourcePath);
    std::size_t LoadedCount() const { return images_.size(); }

  private:
    LoadedImage Load(const std::string& resourcePath);
    const LoadedImage& Placeholder();

    SDL_Renderer* renderer_;
    ResourceLocator locator_;
    std::unordered_map<std::string, LoadedImage> images_;
    std::optional<LoadedImage> placeholder_;
};

}  // namespace engine
