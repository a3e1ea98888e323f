#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct ServerVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;
};

// The oldest nats-server the local nodes may run: 2.9 checks a compare-and-set's expected
// revision before the replicated write, so that on a cluster two updates at one revision can
// both win; 2.10 checks it on the stream's leader, in order.
inline constexpr ServerVersion kOldestNatsServer{2, 10, 0};

// The version in what "nats-server --version" prints ("nats-server: v2.10.27").
std::optional<ServerVersion> ParseServerVersion(const std::string& printed);

// Empty when program is a nats-server at least as new as kOldestNatsServer, else why not: it
// runs "program --version" and reads the answer.
std::string ServerVersionProblem(const std::filesystem::path& program);

}  // namespace engine
