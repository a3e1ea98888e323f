#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/scene.h"

namespace engine {

// Where the scene of this name is stored under the assets folder.
std::filesystem::path SceneFile(const std::filesystem::path& assetsDir, const std::string& name);

// Reads <assetsDir>/scenes/<name>.json (format: docs/scene-format.md). Throws
// std::runtime_error naming the file and, for a layout fault, the element path: a file that
// cannot be read, bad JSON, an unknown key, a value of the wrong kind, a missing scroll content
// or a button action whose path leads nowhere.
std::unique_ptr<Scene> LoadScene(const std::string& name, const std::filesystem::path& assetsDir,
                                 Vec2 screenSize = {kReferenceWidth, kReferenceHeight});

// The same from text; `source` names it in errors.
std::unique_ptr<Scene> ParseScene(const std::string& name, std::string_view json,
                                  const std::string& source,
                                  Vec2 screenSize = {kReferenceWidth, kReferenceHeight});

}  // namespace engine
