#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/stored_file.h"

namespace engine {

// Replaces file with bytes so that a reader, even after a crash or a power loss, finds either
// the old content or the new one: the bytes go to a temporary file in the same folder, which is
// synced and renamed over file, and the folder is synced so the rename itself is durable.
// Creates the folder when missing. A link is kept: the file it leads to is replaced
// (WriteTargetOf). Returns an empty text on success, else what failed.
// ownerOnly: the file may hold a secret and is readable by its owner only (0600) from the moment
// it exists; else by everyone (0644).
enum class FileAccess { everyone, ownerOnly };
std::string ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                  FileAccess access = FileAccess::everyone);

// The file a write of file replaces: file itself, or, when file is a link, what its links lead
// to, so that a store kept elsewhere through a link stays there.
std::filesystem::path WriteTargetOf(const std::filesystem::path& file);

// The temporary file this process writes before renaming it over file.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& file);

// Removes temporary files left beside file by writes that never reached their rename.
void RemoveLeftoverTemporaries(const std::filesystem::path& file);

// A free name beside file for keeping a damaged copy: <file>.corrupt-<UTC time>[-n].
std::filesystem::path SetAsidePathFor(const std::filesystem::path& file);

// Moves a damaged file out of the way (not deleted, so it can still be looked at) and logs one
// error line: "<owner>: "<file>" is unusable (<reason>); set it aside as ..., <then>".
void SetAsideDamagedFile(const std::filesystem::path& file, const std::string& reason,
                         const std::string& owner, const std::string& then);

// A path in double quotes, for log lines.
std::string Quoted(const std::filesystem::path& path);

}  // namespace engine
