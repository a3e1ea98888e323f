#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdl/resource_locator.h"
#include "engine/sdl/svg_picture.h"

namespace engine {

// Pictures decoded on a thread of their own while the window opens and the first screen loads,
// so that the first frame does not wait for their files. The image cache takes each from here
// once (Take) and makes its texture; what it never takes is freed with the preload.
class PicturePreload {
  public:
    // Starts reading the scene file and decoding the PNG pictures it names that the locator
    // finds, in the order the file names them (pictures drawn from SVG layers are rendered at
    // their size later, and are left out).
    PicturePreload(ResourceLocator locator, std::filesystem::path sceneFile);
    ~PicturePreload();
    PicturePreload(const PicturePreload&) = delete;
    PicturePreload& operator=(const PicturePreload&) = delete;

    // The decoded picture, waiting for it when it is the next the thread decodes; null when it
    // was not listed, could not be decoded or was taken before, or its turn has not come (the
    // caller loads it then, at once, and the thread leaves it out).
    SurfacePtr Take(const std::string& resourcePath);

    // The pictures a scene file names ("resource" values), in the order it names them.
    static std::vector<std::string> NamedInScene(const std::string& sceneJson);

  private:
    void Run(const ResourceLocator& locator, const std::filesystem::path& sceneFile);
    bool IsPending(const std::string& resourcePath) const;

    std::mutex mutex_;
    std::condition_variable decoded_;
    bool listed_ = false;  // the scene file has been read
    bool stopping_ = false;
    std::vector<std::string> pending_;  // listed, not yet decoded; the first is being decoded
    std::map<std::string, SurfacePtr> surfaces_;
    std::thread thread_;
};

}  // namespace engine
