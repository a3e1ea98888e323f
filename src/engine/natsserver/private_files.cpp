/*
 * Creates folders and writes files for their owner only, and reads a file's text back.
 * WritePrivateFile makes the folder first, then hands the bytes to ReplaceFileAtomically.
 */
#include "engine/natsserver/private_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/prefs/atomic_file.h"

namespace engine {

namespace fs = std::filesystem;

std::string MakePrivateFolder(const fs::path& folder) {
    // Ends the recursion for a relative path: "a/b" goes up to "a", then to the empty path, and
    // the folders are made on the way back.
    if (folder.empty()) return {};
    std::error_code code;
    if (fs::is_directory(folder, code)) return {};
    if (std::string error = MakePrivateFolder(folder.parent_path()); !error.empty()) return error;
    // EEXIST is no failure here: another process may have made the folder since the check above.
    // The check below turns down a plain file of that name.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return "cannot create folder " + folder.string() + ": " + std::strerror(errno);
    }
    if (!fs::is_directory(folder, code)) return "not a folder: " + folder.string();
    return {};
}

std::string WritePrivateFile(const fs::path& file, std::string_view bytes) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (std::string error = MakePrivateFolder(folder); !error.empty()) return error;
    return ReplaceFileAtomically(file, bytes, FileAccess::ownerOnly);
}

TextRead ReadText(const fs::path& file) {
    FileRead read = ReadWholeFile(file);
    return {read.missing, std::move(read.bytes), std::move(read.error)};
}

}  // namespace engine
