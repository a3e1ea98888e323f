#include "engine/sdl/image_cache.h"

#include <SDL.h>
#include <SDL_image.h>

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

}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, ResourceLocator locator)
    : renderer_(renderer), locator_(std::move(locator)) {}

ImageCache::~ImageCache() {
    for (auto& [path, image] : images_) {
        if (!image.missing && image.texture) SDL_DestroyTexture(image.texture);
    }
    if (placeholder_ && placeholder_->texture) SDL_DestroyTexture(placeholder_->texture);
}

const LoadedImage& ImageCache::Get(const std::string& resourcePath) {
    auto found = images_.find(resourcePath);
    if (found == images_.end()) found = images_.emplace(resourcePath, Load(resourcePath)).first;
    return found->second.missing ? Placeholder() : found->second;
}

LoadedImage ImageCache::Load(const std::string& resourcePath) {
    LoadedImage image;
    const auto file = locator_.Find(resourcePath, {"png", "jpg"});
    if (!file) {
        Log::Error("images: \"" + resourcePath + "\" not found; drawn as a placeholder");
        image.missing = true;
        return image;
    }
    image.texture = IMG_LoadTexture(renderer_, file->c_str());
    if (!image.texture) {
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
    if (!surface) return *placeholder_;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int stride = surface->pitch / 4;
    for (int y = 0; y < kPlaceholderSize; ++y) {
        for (int x = 0; x < kPlaceholderSize; ++x) {
            const bool edge =
                x < 2 || y < 2 || x >= kPlaceholderSize - 2 || y >= kPlaceholderSize - 2;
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
