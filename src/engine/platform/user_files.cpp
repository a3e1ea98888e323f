/*
 * Picks the path of a per-user file from the environment: the override variable first, then the
 * XDG base, then HOME, and an empty path when none helps.
 */
#include "engine/platform/user_files.h"

#include <cstdlib>

namespace engine {

namespace {
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and one set to nothing both give an empty text, so callers treat them
    // alike.
    return value != nullptr ? value : "";
}
}  // namespace

std::filesystem::path UserFile(UserFolder folder, const char* override,
                               const std::string& fileName) {
    if (std::string file = Environment(override); !file.empty()) return file;
    const bool data = folder == UserFolder::data;
    // A relative XDG base folder is invalid and must be ignored.
    const std::filesystem::path base = Environment(data ? "XDG_DATA_HOME" : "XDG_CONFIG_HOME");
    // An empty path is not absolute, so an unset variable also falls through to HOME.
    if (base.is_absolute()) return base / "vorlin" / fileName;
    if (std::string home = Environment("HOME"); !home.empty()) {
        const std::filesystem::path fallback =
            data ? std::filesystem::path(".local") / "share" : std::filesystem::path(".config");
        return std::filesystem::path(home) / fallback / "vorlin" / fileName;
    }
    return {};
}

}  // namespace engine
