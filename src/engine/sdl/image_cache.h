#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/nine_slice.h"
#include "engine/sdl/picture_preload.h"
#include "engine/sdl/resource_locator.h"
#include "engine/sdl/svg_picture.h"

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
//
// A picture with a "<path>.svglayer" file beside its PNG is cut from an SVG document and drawn for
// the pixel size it is shown at (the sized Get), so it stays sharp at any size; its PNG stands in
// when the document cannot be drawn (not installed, say) and for the unsized Get.
class ImageCache {
  public:
    ImageCache(SDL_Renderer* renderer, ResourceLocator locator);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    const LoadedImage& Get(const std::string& resourcePath);
    // The picture for drawing at about width × height pixels. The reference holds until the
    // next Get.
    const LoadedImage& Get(const std::string& resourcePath, int width, int height);

    // Pictures decoded ahead are taken from the preload instead of read again; dropping it
    // frees what was never asked for.
    void SetPreload(std::unique_ptr<PicturePreload> preload) { preload_ = std::move(preload); }
    void DropPreload() { preload_.reset(); }

    // A size is rounded up to a step of at most 1/32 of it, so that a window being resized or a
    // card being scaled does not render at every pixel; the nearest few sizes of each picture are
    // kept.
    static int RenderedSize(int pixels);
    static constexpr std::size_t kSizesKept = 4;

  private:
    struct SizedImage {
        int width = 0;
        int height = 0;
        LoadedImage image;
    };
    struct VectorPicture {
        SvgLayer layer;
        bool failed = false;
        std::vector<SizedImage> sizes;  // the most recently used first
    };

    LoadedImage Load(const std::string& resourcePath);
    VectorPicture* FindVector(const std::string& resourcePath);
    const LoadedImage* Rendered(VectorPicture& vector, int width, int height);
    const LoadedImage& Placeholder();

    SDL_Renderer* renderer_;
    ResourceLocator locator_;
    std::unordered_map<std::string, LoadedImage> images_;
    std::unordered_map<std::string, std::optional<VectorPicture>> vectors_;
    SvgRenderer svg_;
    std::optional<LoadedImage> placeholder_;
    std::unique_ptr<PicturePreload> preload_;
};

}  // namespace engine
