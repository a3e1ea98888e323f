/*
 * Loads pictures by resource path and keeps their textures until the cache is destroyed, apart
 * from rendered sizes, which give way to newer ones. A sized request first tries the picture's SVG
 * layer and falls back to the unsized path, which loads the PNG or JPG and, failing that, gives
 * the shared placeholder. Failures are remembered like successes, so neither files nor the log are
 * touched again on each draw.
 */
#include "engine/sdl/image_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/platform/stored_file.h"

namespace engine {

namespace {

constexpr int kPlaceholderSize = 32;

std::optional<NineSlice> ReadSlice(const ResourceLocator& locator, const std::string& path) {
    const auto file = locator.Find(path, {"slice"});
    if (!file) return std::nullopt;
    const FileRead read = ReadWholeFile(*file);
    if (!read.error.empty()) Log::Error("images: " + read.error);
    auto slice = ParseNineSlice(read.bytes);
    if (!slice) Log::Error("images: " + file->string() + " is no valid slice file; ignored");
    return slice;
}

// The layer file beside the picture that would be drawn without it: a picture of an earlier
// root (--resources) is not replaced by a later root's layer.
std::optional<SvgLayer> ReadSvgLayer(const ResourceLocator& locator, const std::string& path) {
    const auto picture = locator.Find(path, {"png", "jpg"});
    if (!picture) return std::nullopt;
    const std::filesystem::path file = SvgLayerFileOf(*picture);
    const FileRead read = ReadWholeFile(file);
    // Having no layer file is the normal case for a plain picture, so it is not logged.
    if (read.missing) return std::nullopt;
    if (!read.error.empty()) {
        Log::Error("images: cannot read " + file.string() + ": " + read.error);
        return std::nullopt;
    }
    auto layer = ParseSvgLayer(read.bytes);
    if (!layer) Log::Error("images: " + file.string() + " is no valid layer file; ignored");
    return layer;
}

void DestroyTexture(LoadedImage& image) {
    if (image.texture) SDL_DestroyTexture(image.texture);
    image.texture = nullptr;
}

}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, ResourceLocator locator)
    : renderer_(renderer), locator_(std::move(locator)) {}

// SDL_DestroyRenderer frees its textures too, so the cache must be destroyed before the renderer.
// The placeholder's texture is never stored in images_ and is freed once, on its own.
ImageCache::~ImageCache() {
    for (auto& [path, image] : images_) {
        if (!image.missing) DestroyTexture(image);
    }
    for (auto& [path, vector] : vectors_) {
        if (!vector) continue;
        for (SizedImage& sized : vector->sizes) DestroyTexture(sized.image);
    }
    if (placeholder_ && placeholder_->texture) SDL_DestroyTexture(placeholder_->texture);
}

const LoadedImage& ImageCache::Get(const std::string& resourcePath) {
    auto found = images_.find(resourcePath);
    // A failed load is stored as well, with missing set, so it is tried and logged once. Map
    // entries stay in place when others are added, so the reference outlives later loads.
    if (found == images_.end()) found = images_.emplace(resourcePath, Load(resourcePath)).first;
    return found->second.missing ? Placeholder() : found->second;
}

const LoadedImage& ImageCache::Get(const std::string& resourcePath, int width, int height) {
    VectorPicture* vector = FindVector(resourcePath);
    if (vector && !vector->failed) {
        if (const LoadedImage* image = Rendered(*vector, width, height)) return *image;
    }
    return Get(resourcePath);
}

int ImageCache::RenderedSize(int pixels) {
    if (pixels <= 32) return std::max(pixels, 1);
    int step = 1;
    while (step * 64 <= pixels) step *= 2;
    // For 300 the doubling stops at step 8, giving 304; 101 has step 2 and gives 102. Sizes from
    // 33 to 63 keep step 1 and so stay exact, as do those up to 32, while zero and below become 1.
    return (pixels + step - 1) / step * step;
}

ImageCache::VectorPicture* ImageCache::FindVector(const std::string& resourcePath) {
    auto found = vectors_.find(resourcePath);
    if (found == vectors_.end()) {
        std::optional<VectorPicture> vector;
        if (auto layer = ReadSvgLayer(locator_, resourcePath)) {
            vector.emplace();
            vector->layer = std::move(*layer);
        }
        // An empty optional is stored for a picture without a layer, so the disk is searched once
        // per path.
        found = vectors_.emplace(resourcePath, std::move(vector)).first;
    }
    return found->second ? &*found->second : nullptr;
}

const LoadedImage* ImageCache::Rendered(VectorPicture& vector, int width, int height) {
    width = RenderedSize(width);
    height = RenderedSize(height);
    auto& sizes = vector.sizes;
    for (auto it = sizes.begin(); it != sizes.end(); ++it) {
        if (it->width != width || it->height != height) continue;
        // Moves the hit to the front and the ones before it back by one: A B C D with a hit on C
        // becomes C A B D. The last entry is thus the one unused for longest.
        std::rotate(sizes.begin(), it, it + 1);
        return &sizes.front().image;
    }
    SurfacePtr surface = svg_.Render(vector.layer, width, height);
    SDL_Texture* texture =
        surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr;
    if (!texture) {
        // The PNG stands in from now on; the renderer said why.
        vector.failed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Makes room before the insert, so at most kSizesKept textures exist per picture. Evicting and
    // inserting shift the vector's entries, which is why a reference from the sized Get ends with
    // the next one.
    if (sizes.size() >= kSizesKept) {
        DestroyTexture(sizes.back().image);
        sizes.pop_back();
    }
    LoadedImage image;
    image.texture = texture;
    // This is the rounded size, not the one asked for, so the texture may be a little larger than
    // the area it is drawn to.
    image.width = width;
    image.height = height;
    sizes.insert(sizes.begin(), SizedImage{width, height, image});
    return &sizes.front().image;
}

LoadedImage ImageCache::Load(const std::string& resourcePath) {
    LoadedImage image;
    const auto file = locator_.Find(resourcePath, {"png", "jpg"});
    if (!file) {
        Log::Error("images: \"" + resourcePath + "\" not found; drawn as a placeholder");
        image.missing = true;
        return image;
    }
    // The preload only saves the decoding; the file must still be found above. Without a decoded
    // picture, SDL_image reads the file here.
    if (SurfacePtr decoded = preload_ ? preload_->Take(resourcePath) : nullptr) {
        image.texture = SDL_CreateTextureFromSurface(renderer_, decoded.get());
    } else {
        image.texture = IMG_LoadTexture(renderer_, file->c_str());
    }
    if (!image.texture) {
        // IMG_GetError reads SDL's common error text, so the message also fits a texture that
        // failed to be made from a preloaded surface.
        Log::Error("images: cannot load " + file->string() + ": " + IMG_GetError() +
                   "; drawn as a placeholder");
        image.missing = true;
        return image;
    }
    SDL_QueryTexture(image.texture, nullptr, nullptr, &image.width, &image.height);
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    image.slice = ReadSlice(locator_, resourcePath);
    return image;
}

const LoadedImage& ImageCache::Placeholder() {
    if (placeholder_) return *placeholder_;
    placeholder_.emplace();
    placeholder_->missing = true;
    placeholder_->width = kPlaceholderSize;
    placeholder_->height = kPlaceholderSize;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    // The placeholder is kept even without a texture, so callers still get a valid reference with
    // a size.
    if (!surface) return *placeholder_;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // The pitch is in bytes and a row may be padded, so rows are stepped by pitch / 4 pixels and
    // not by the width.
    const int stride = surface->pitch / 4;
    for (int y = 0; y < kPlaceholderSize; ++y) {
        for (int x = 0; x < kPlaceholderSize; ++x) {
            const bool edge =
                x < 2 || y < 2 || x >= kPlaceholderSize - 2 || y >= kPlaceholderSize - 2;
            // Two diagonals, each three pixels wide: in row 10 they cover x 9 to 11 and 20 to 22.
            const bool cross =
                std::abs(x - y) <= 1 || std::abs(x + y - (kPlaceholderSize - 1)) <= 1;
            pixels[y * stride + x] = edge || cross ? 0xFF000000u : 0xFFFF00FFu;
        }
    }
    placeholder_->texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    return *placeholder_;
}

}  // namespace engine
