#include "engine/natsserver/server_binary.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace engine {

namespace {

constexpr const char* kProgram = "nats-server";
constexpr const char* kPackagedPath = "/usr/sbin/nats-server";

// A folder can pass the X_OK test too, hence the file type check. With an error_code, a path that
// cannot be examined gives false instead of throwing.
bool Runnable(const std::filesystem::path& file) {
    std::error_code code;
    return std::filesystem::is_regular_file(file, code) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

std::filesystem::path FindNatsServerBinary() {
    // The server scripts/setup unpacks comes first: the one on PATH may be Debian 12's 2.9,
    // whose compare-and-set is not exact on a cluster.
    if (const char* chosen = std::getenv("VORLIN_NATS_SERVER"); chosen != nullptr && *chosen) {
        return Runnable(chosen) ? std::filesystem::path(chosen) : std::filesystem::path();
    }
    if (Runnable(VORLIN_PROJECT_NATS_SERVER)) return VORLIN_PROJECT_NATS_SERVER;
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // A relative folder on PATH would make the choice depend on the working folder.
        if (!folder.empty() && folder.front() == '/') {
            const std::filesystem::path candidate = std::filesystem::path(folder) / kProgram;
            if (Runnable(candidate)) return candidate;
        }
        folders = colon == std::string_view::npos ? "" : folders.substr(colon + 1);
    }
    if (Runnable(kPackagedPath)) return kPackagedPath;
    return {};
}

}  // namespace engine
