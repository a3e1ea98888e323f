#include "engine/sdl/picture_preload.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/platform/bounded_json.h"
#include "engine/platform/stored_file.h"

namespace engine {

PicturePreload::PicturePreload(ResourceLocator locator, std::filesystem::path sceneFile) {
    // SDL_image starts its PNG decoder on first use: here, before the thread, so that the
    // thread's first load and the session's own start do not both set it up at once.
    IMG_Init(IMG_INIT_PNG);
    thread_ = std::thread(
        [this, locator = std::move(locator), file = std::move(sceneFile)] { Run(locator, file); });
}

PicturePreload::~PicturePreload() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;  // the thread ends after the picture it is decoding
    }
    thread_.join();
}

void PicturePreload::Run(const ResourceLocator& locator, const std::filesystem::path& sceneFile) {
    const FileRead read = ReadWholeFile(sceneFile);
    const std::vector<std::string> paths =
        read.error.empty() ? NamedInScene(read.bytes) : std::vector<std::string>{};
    {
        const std::lock_guard lock(mutex_);
        pending_ = paths;
        listed_ = true;
    }
    decoded_.notify_all();
    for (const std::string& path : paths) {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
            if (!IsPending(path)) continue;  // asked for before its turn: the cache loaded it
        }
        SurfacePtr surface;
        // A picture drawn from an SVG layer is the cache's to render at its size.
        if (auto file = locator.Find(path, {"png", "jpg"})) {
            std::error_code error;
            if (!std::filesystem::exists(SvgLayerFileOf(*file), error)) {
                surface.reset(IMG_Load(file->c_str()));
            }
        }
        {
            const std::lock_guard lock(mutex_);
            std::erase(pending_, path);
            if (surface) surfaces_.emplace(path, std::move(surface));
        }
        decoded_.notify_all();
    }
}

bool PicturePreload::IsPending(const std::string& resourcePath) const {
    return std::find(pending_.begin(), pending_.end(), resourcePath) != pending_.end();
}

SurfacePtr PicturePreload::Take(const std::string& resourcePath) {
    std::unique_lock lock(mutex_);
    // The next in line (or the one being decoded) is waited for; any later one is not.
    decoded_.wait(
        lock, [&] { return listed_ && (pending_.empty() || pending_.front() != resourcePath); });
    const auto found = surfaces_.find(resourcePath);
    if (found == surfaces_.end()) {
        // Not decoded, or not yet: the cache loads it now, and the thread need not.
        std::erase(pending_, resourcePath);
        return nullptr;
    }
    SurfacePtr surface = std::move(found->second);
    surfaces_.erase(found);
    return surface;
}

namespace {

void CollectPictures(const nlohmann::json& value, std::vector<std::string>& paths) {
    if (value.is_array()) {
        for (const nlohmann::json& item : value) CollectPictures(item, paths);
        return;
    }
    if (!value.is_object()) return;
    const auto image = value.find("image");
    if (image != value.end() && image->is_object()) {
        const auto resource = image->find("resource");
        if (resource != image->end() && resource->is_string()) {
            const std::string path = resource->get<std::string>();
            if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
        }
    }
    for (const auto& [key, item] : value.items()) {
        if (key != "image") CollectPictures(item, paths);
    }
}

}  // namespace

std::vector<std::string> PicturePreload::NamedInScene(const std::string& sceneJson) {
    const BoundedJson parsed = ParseBoundedJson(sceneJson);
    std::vector<std::string> paths;
    if (parsed.error.empty()) CollectPictures(parsed.value, paths);
    return paths;
}

}  // namespace engine
