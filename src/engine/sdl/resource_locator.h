#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Resource paths have no extension ("Images/Deck/ace_spades", "Audio/button"); the locator
// looks for <root>/<path>.<extension> in its roots, in order, so generated files in the build
// tree and files kept in the source tree serve the same paths.
class ResourceLocator {
  public:
    explicit ResourceLocator(std::vector<std::filesystem::path> roots = {});

    void AddRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }

    // The first existing file for the path with one of the extensions (without dots). A path
    // that climbs out of its root ("..") or is absolute is never found.
    std::optional<std::filesystem::path> Find(
        std::string_view resourcePath, std::initializer_list<std::string_view> extensions) const;

  private:
    std::vector<std::filesystem::path> roots_;
};

}  // namespace engine
