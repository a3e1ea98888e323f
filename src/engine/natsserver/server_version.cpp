/*
 * Finds out whether a nats-server program is new enough by running it and reading the version it
 * prints. ServerVersionProblem passes the output of VersionAnswer to ParseServerVersion and
 * compares the result with kOldestNatsServer. Failure to start, unreadable output and an old
 * version all come back as text for the user, and an empty string means the program will do.
 */
#include "engine/natsserver/server_version.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <regex>
#include <tuple>

extern char** environ;

namespace engine {

namespace {

constexpr std::size_t kLongestAnswer = 4096;

// What program --version writes to its standard output and error; empty when it cannot run.
std::string VersionAnswer(const std::filesystem::path& program) {
    int pipe[2];
    // Close-on-exec keeps both pipe ends out of the child, apart from the copies that adddup2
    // makes as its output and error.
    if (::pipe2(pipe, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string path = program.string();
    std::string flag = "--version";
    char* argv[] = {path.data(), flag.data(), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    std::string answer;
    char buffer[512];
    // With the parent's write end closed above, read returns 0 once the last copy in the child is
    // gone. The limit is tested before each read, so the answer may pass it by less than one
    // buffer, up to 4095 + 512 = 4607 bytes.
    while (spawned == 0 && answer.size() < kLongestAnswer) {
        const ssize_t count = ::read(pipe[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipe[0]);
    // Waiting reaps the child, which would otherwise stay a zombie. Its exit status is not used:
    // the printed text alone decides.
    if (spawned == 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return answer;
}

std::string Text(const ServerVersion& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.patch);
}

}  // namespace

std::optional<ServerVersion> ParseServerVersion(const std::string& printed) {
    // Searches anywhere in the output, with the colon and the v optional: "nats-server: v2.10.27"
    // gives 2, 10, 27.
    static const std::regex pattern(R"(nats-server:? v?(\d+)\.(\d+)\.(\d+))");
    std::smatch match;
    if (!std::regex_search(printed, match, pattern)) return std::nullopt;
    try {
        return ServerVersion{std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3])};
    } catch (const std::exception&) {
        return std::nullopt;  // a number too long to be a version
    }
}

std::string ServerVersionProblem(const std::filesystem::path& program) {
    const std::string answer = VersionAnswer(program);
    const std::optional<ServerVersion> version = ParseServerVersion(answer);
    const std::string oldest = Text(kOldestNatsServer);
    // A program that could not be started also ends here, with an empty quotation in the message.
    if (!version) {
        return program.string() + " --version did not name a nats-server version (it said \"" +
               answer.substr(0, 200) + "\"); the local nodes need nats-server " + oldest +
               " or newer (scripts/fetch-nats-server unpacks one)";
    }
    // Compares as numbers, major first: 2.9.25 is older than 2.10.0 because 9 < 10, where
    // comparing text would say the opposite.
    const auto key = [](const ServerVersion& v) { return std::tie(v.major, v.minor, v.patch); };
    if (key(*version) < key(kOldestNatsServer)) {
        return program.string() + " is nats-server " + Text(*version) + ", older than " + oldest +
               ": its compare-and-set is not exact on a cluster (scripts/fetch-nats-server "
               "unpacks 2.10 into build/deps; VORLIN_NATS_SERVER chooses another)";
    }
    return {};
}

}  // namespace engine
