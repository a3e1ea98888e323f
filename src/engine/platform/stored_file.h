#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The most any stored or outside file may hold (preferences, statistics, settings, scenes,
// scripts): beyond it the file is refused instead of being read into memory whole.
inline constexpr std::size_t kStoredFileLimit = 32 * 1024 * 1024;

struct FileRead {
    bool missing = false;
    // Set when the file is there but this process may not read it: it is nobody's damage, so it
    // is left as it is, and nothing is written over it.
    bool denied = false;
    std::string bytes;
    std::string error;  // set when the file exists but cannot be read
};

// Reads a stored file whole. Only a regular file is read, and it is opened without blocking, so
// a FIFO or a device in its place is refused at once instead of hanging the caller or filling
// the memory; so is a file beyond limit bytes. A link is followed.
FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t limit = kStoredFileLimit);

// Appends what the open descriptor holds to bytes, to its end or to one byte beyond limit;
// empty on success, else why not, naming the input by label.
std::string ReadToLimit(int fd, std::size_t limit, const std::string& label, std::string& bytes);

}  // namespace engine
