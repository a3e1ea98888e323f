#pragma once

// Whether processes a test started are gone.
#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace natsserver_test {

// True when no process has this pid (reaped, not a zombie).
inline bool ProcessGone(pid_t pid) {
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The processes whose command line names something inside folder: the nodes of a server
// started there name their configuration.
inline std::vector<pid_t> ProcessesMentioning(const std::filesystem::path& folder) {
    std::vector<pid_t> found;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", code)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string line;
        try {
            std::ifstream in(entry.path() / "cmdline", std::ios::binary);
            line.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const std::ios_base::failure&) {
            continue;  // it ended while being read ("No such process"): it mentions nothing now
        }
        if (line.find(folder.string()) != std::string::npos) found.push_back(std::stoi(name));
    }
    return found;
}

}  // namespace natsserver_test
