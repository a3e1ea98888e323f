#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Files that may hold a secret are readable by their owner only, from the moment they exist.

// Replaces file with bytes, mode 0600: the bytes go to a temporary file beside it, which is
// synced and renamed over file, and the folder is synced. A reader finds the old content or the
// new one, never a part. Returns an empty text on success, else what failed.
std::string WritePrivateFile(const std::filesystem::path& file, std::string_view bytes);

// Creates folder and its missing parents with mode 0700; an existing folder keeps its mode.
// Returns an empty text on success, else what failed.
std::string MakePrivateFolder(const std::filesystem::path& folder);

struct TextRead {
    bool missing = false;
    std::string text;
    std::string error;  // set when the file exists but cannot be read
};
TextRead ReadText(const std::filesystem::path& file);

}  // namespace engine
