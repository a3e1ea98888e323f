/*
 * Reads a named path or standard input whole into memory and sorts failures into missing, denied
 * and an error text. ReadNamedInput gets the descriptor and closes it if it opened it; ReadOpen
 * inspects and reads it, and an empty text from it means success.
 */
#include "named_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorlin::cli {

namespace {

constexpr const char* kStandardInput = "-";

// The error number is a parameter so that it is taken before the string work here, which may
// change errno.
std::string Failure(const char* what, const std::string& name, int error) {
    return std::string(what) + " " + InputLabel(name) + ": " + std::strerror(error);
}

std::string ReadOpen(int fd, std::size_t limit, const std::string& name, std::string& bytes) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return Failure("cannot inspect", name, errno);
    if (S_ISDIR(status.st_mode)) return "a folder, not a file to read";
    // Just a regular file tells its size beforehand; for a pipe the limit is left to ReadToLimit.
    // A file of exactly limit bytes passes.
    if (S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) > limit) {
        return "larger than " + std::to_string(limit) + " bytes";
    }
    return engine::ReadToLimit(fd, limit, InputLabel(name), bytes);
}

}  // namespace

std::string InputLabel(const std::string& name) {
    return name == kStandardInput ? "standard input" : name;
}

engine::FileRead ReadNamedInput(const std::string& name, std::size_t limit) {
    engine::FileRead result;
    if (name == kStandardInput) {
        result.error = ReadOpen(STDIN_FILENO, limit, name, result.bytes);
    } else {
        // Without O_NONBLOCK, opening a FIFO waits for its writer. O_NOCTTY keeps a named terminal
        // from becoming the controlling one.
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            // ENOTDIR counts as missing too: a part of the path is not a folder, so nothing can
            // lie below it.
            result.missing = errno == ENOENT || errno == ENOTDIR;
            result.denied = errno == EACCES || errno == EPERM;
            // A missing input leaves the error empty, so callers must look at both.
            if (!result.missing) result.error = Failure("cannot open", name, errno);
            return result;
        }
        result.error = ReadOpen(fd, limit, name, result.bytes);
        ::close(fd);
    }
    // A read that fails midway may leave part of the input, which must not pass for the whole.
    if (!result.error.empty()) result.bytes.clear();
    return result;
}

}  // namespace vorlin::cli
