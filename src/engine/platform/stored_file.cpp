/*
 * Reads a whole regular file into memory, refusing one that is larger than the caller's limit.
 * ReadWholeFile opens the file, checks its kind and size on the open descriptor, and then lets
 * ReadToLimit fetch the bytes. The outcome is told through the fields of FileRead: missing,
 * denied, an error text or the bytes.
 */
#include "engine/platform/stored_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
// Takes the error number as a value, read before the calls in here can change errno.
std::string Failure(const char* what, const std::filesystem::path& file, int error) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(error);
}

// Closes the descriptor on every return path. A negative one, from a failed open, is left alone,
// and copying is barred so that none is closed twice.
class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }

  private:
    int fd_;
};

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a file of another kind";
}

}  // namespace

// Reads at most limit + 1 bytes: an input that grows while it is read is still refused.
std::string ReadToLimit(int fd, std::size_t limit, const std::string& label, std::string& bytes) {
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) return {};
        if (count < 0) {
            if (errno == EINTR) continue;
            return std::string("cannot read ") + label + ": " + std::strerror(errno);
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
        // Tested after each append, so a refused read has already gone past the limit: with limit
        // 10000, two full chunks leave 16384 bytes. Exactly limit bytes are accepted.
        if (bytes.size() > limit) return "larger than " + std::to_string(limit) + " bytes";
    }
}

FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t limit) {
    FileRead result;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    OpenFile fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0) {
        // A missing file sets no error text, so callers must look at missing as well as error.
        if (errno == ENOENT || errno == ENOTDIR) {
            result.missing = true;
        } else {
            result.denied = errno == EACCES || errno == EPERM;
            result.error = Failure("cannot open", file, errno);
        }
        return result;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        result.error = Failure("cannot inspect", file, errno);
        return result;
    }
    // Opening a folder read-only succeeds, so it is refused here and not by open.
    if (!S_ISREG(status.st_mode)) {
        result.error = KindOf(status.st_mode) + ", not a regular file";
        return result;
    }
    // Refuses a large file before memory is reserved for it. The size may still change afterwards,
    // which is why ReadToLimit counts again.
    if (static_cast<std::size_t>(status.st_size) > limit) {
        result.error = "larger than " + std::to_string(limit) + " bytes";
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(status.st_size));
    result.error = ReadToLimit(fd.Get(), limit, file.string(), result.bytes);
    // A failed read hands back no partial contents.
    if (!result.error.empty()) result.bytes.clear();
    return result;
}

}  // namespace engine
