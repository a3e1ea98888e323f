#include "engine/natsserver/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Failure(std::string_view what, const fs::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

std::string WriteAll(int fd, std::string_view bytes, const fs::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Failure("cannot write", path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::string WriteSynced(const fs::path& path, std::string_view bytes) {
    // O_EXCL: a file left by another writer is never written through (it may be a link).
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return Failure("cannot create", path, errno);
    std::string error = WriteAll(fd, bytes, path);
    if (error.empty() && ::fsync(fd) != 0) error = Failure("cannot sync", path, errno);
    if (::close(fd) != 0 && error.empty()) error = Failure("cannot close", path, errno);
    return error;
}

std::string SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failure("cannot open folder", folder, errno);
    std::string error = ::fsync(fd) == 0 ? "" : Failure("cannot sync folder", folder, errno);
    ::close(fd);
    return error;
}

}  // namespace

std::string MakePrivateFolder(const fs::path& folder) {
    if (folder.empty()) return {};
    std::error_code code;
    if (fs::is_directory(folder, code)) return {};
    if (std::string error = MakePrivateFolder(folder.parent_path()); !error.empty()) return error;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return Failure("cannot create folder", folder, errno);
    }
    if (!fs::is_directory(folder, code)) return "not a folder: " + folder.string();
    return {};
}

std::string WritePrivateFile(const fs::path& file, std::string_view bytes) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (std::string error = MakePrivateFolder(folder); !error.empty()) return error;
    const fs::path temporary = file.string() + ".tmp-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    std::string error = WriteSynced(temporary, bytes);
    if (error.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = Failure("cannot rename over", file, errno);
    }
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    return SyncFolder(folder);
}

TextRead ReadText(const fs::path& file) {
    TextRead read;
    std::error_code code;
    if (!fs::exists(file, code)) {
        read.missing = !code;
        if (code) read.error = "cannot look at " + file.string() + ": " + code.message();
        return read;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        read.error = "cannot read " + file.string();
        return read;
    }
    read.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return read;
}

}  // namespace engine
