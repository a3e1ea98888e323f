/*
 * Maps a resource path without extension to an existing file under one of the roots. Paths that
 * are refused and files that do not exist both give an empty result.
 */
#include "engine/sdl/resource_locator.h"

#include <string>

namespace engine {

namespace {
bool IsSafe(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    for (const auto& part : relative) {
        // Only a whole component counts: "x/../y" is refused, while a name such as "a..b" passes.
        if (part == "..") return false;
    }
    return true;
}
}  // namespace

ResourceLocator::ResourceLocator(std::vector<std::filesystem::path> roots)
    : roots_(std::move(roots)) {}

std::optional<std::filesystem::path> ResourceLocator::Find(
    std::string_view resourcePath, std::initializer_list<std::string_view> extensions) const {
    const std::filesystem::path relative{std::string(resourcePath)};
    if (!IsSafe(relative)) return std::nullopt;
    // Roots are the outer loop, so an earlier root wins with any of its extensions over a later
    // root.
    for (const auto& root : roots_) {
        for (std::string_view extension : extensions) {
            std::filesystem::path candidate = root / relative;
            // Appending keeps dots already in the name: "a.b" becomes "a.b.png".
            candidate += "." + std::string(extension);
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace engine
