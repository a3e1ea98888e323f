#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the app keeps a file of this user: the path in the environment variable `override`
// when it is set, else <XDG base>/vorlin/<fileName>, else ~/<fallback>/vorlin/<fileName>.
// Empty when none of them is known (no HOME): the caller keeps the data in memory.
enum class UserFolder { data, config };
std::filesystem::path UserFile(UserFolder folder, const char* override,
                               const std::string& fileName);

}  // namespace engine
