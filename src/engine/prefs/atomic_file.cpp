/*
 * Replaces files so that the target changes in a single rename, and deals with leftover
 * temporaries and damaged files. ReplaceFileAtomically resolves links, creates the folder, writes
 * and syncs a temporary file, renames it and syncs the folder; each step runs only if the one
 * before succeeded. RemoveLeftoverTemporaries relies on the ".tmp-" mark that TemporaryPathFor
 * puts in the name, so the two must change together. The writing helpers report failure as a text,
 * and an empty one means success.
 */
#include "engine/prefs/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/platform/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string Failure(std::string_view what, const fs::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// Closes a descriptor on every path out of a function.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    // Closes now so the caller sees the error of the last flush.
    int Close() {
        const int result = ::close(fd_);
        // The descriptor counts as gone even when close failed, so the destructor does not close a
        // number that may by then belong to another file.
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

std::string WriteAll(int fd, std::string_view bytes, const fs::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Failure("cannot write", path, errno);
        }
        // A write may take less than it was offered: when 60 of 100 bytes are written, the loop
        // goes on with the last 40.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::string WriteSynced(const fs::path& path, std::string_view bytes, FileAccess access) {
    // A private file is made new (O_EXCL): a file left by another writer is never written
    // through, as it may be a link.
    const bool ownerOnly = access == FileAccess::ownerOnly;
    // A leftover of the same name would make O_EXCL fail. The result is ignored, since the open
    // below reports a name that is still taken.
    if (ownerOnly) ::unlink(path.c_str());
    Descriptor fd(::open(path.c_str(),
                         O_WRONLY | O_CREAT | O_CLOEXEC | (ownerOnly ? O_EXCL : O_TRUNC),
                         ownerOnly ? 0600 : 0644));
    if (fd.Get() < 0) return Failure("cannot create", path, errno);
    std::string error = WriteAll(fd.Get(), bytes, path);
    // The bytes must be on disk before the caller renames the file, or a crash could leave the
    // final name with incomplete content.
    if (error.empty() && ::fsync(fd.Get()) != 0) error = Failure("cannot sync", path, errno);
    if (fd.Close() != 0 && error.empty()) error = Failure("cannot close", path, errno);
    return error;
}

std::string SyncFolder(const fs::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) return Failure("cannot open folder", folder, errno);
    if (::fsync(fd.Get()) != 0) return Failure("cannot sync folder", folder, errno);
    return {};
}

fs::path FolderOf(const fs::path& file) {
    // A bare name such as "prefs.json" has no parent path; "." gives the callers a folder they can
    // open and sync.
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    // The stamp takes 16 characters and a closing zero, so it fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}
}  // namespace

fs::path WriteTargetOf(const fs::path& file) {
    constexpr int kMostLinks = 40;  // as the kernel's own limit, so a loop of links ends
    fs::path target = file;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::error_code code;
        if (!fs::is_symlink(fs::symlink_status(target, code))) break;
        const fs::path next = fs::read_symlink(target, code);
        if (code) break;
        target = next.is_absolute() ? next : FolderOf(target) / next;
    }
    return target;
}

fs::path TemporaryPathFor(const fs::path& file) {
    // One name per process, so two processes never write into the same temporary file.
    return fs::path(file.string() + ".tmp-" + std::to_string(::getpid()));
}

std::string ReplaceFileAtomically(const fs::path& link, std::string_view bytes, FileAccess access) {
    const fs::path file = WriteTargetOf(link);
    const fs::path folder = FolderOf(file);
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) return "cannot create folder " + folder.string() + ": " + code.message();

    // A rename cannot cross file systems, so the temporary lies beside the resolved file and not
    // beside the link.
    const fs::path temporary = TemporaryPathFor(file);
    std::string error = WriteSynced(temporary, bytes, access);
    if (error.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = Failure("cannot rename over", file, errno);
    }
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    // A failure here comes after the rename: the new content is already in place although an error
    // is returned.
    return SyncFolder(folder);
}

void RemoveLeftoverTemporaries(const fs::path& link) {
    const fs::path file = WriteTargetOf(link);
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code code;
    fs::directory_iterator item(FolderOf(file), code);
    for (; !code && item != fs::directory_iterator(); item.increment(code)) {
        std::error_code ignored;
        // The prefix leaves the process id open, so files left by earlier processes match too.
        if (item->path().filename().string().starts_with(prefix)) fs::remove(item->path(), ignored);
    }
}

std::string Quoted(const fs::path& path) {
    // Built by appending: "\"" + path.string() makes g++ 12 at -O3 report a false overlap
    // (-Wrestrict) in the insert at the front of the temporary.
    const std::string& text = path.native();
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

void SetAsideDamagedFile(const fs::path& file, const std::string& reason, const std::string& owner,
                         const std::string& then) {
    const fs::path aside = SetAsidePathFor(file);
    std::error_code code;
    fs::rename(file, aside, code);
    const std::string fate = code ? "could not set it aside (" + code.message() + ")"
                                  : "set it aside as " + Quoted(aside);
    Log::Error(owner + ": " + Quoted(file) + " is unusable (" + reason + "); " + fate + ", " +
               then);
}

fs::path SetAsidePathFor(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path candidate(base);
    std::error_code code;
    // The status is taken without following links, so a dangling link also counts as a taken name.
    // A second copy within the same second gets "-1", the next "-2".
    for (int n = 1; fs::exists(fs::symlink_status(candidate, code)); ++n) {
        candidate = fs::path(base + "-" + std::to_string(n));
    }
    return candidate;
}

}  // namespace engine
