#pragma once

// The command line of vorlin-cli app.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vorlin::cli {

// Online, a wait of the game means something to the other device: virtual time runs at most
// this many times as fast as real time.
constexpr double kDefaultOnlinePace = 20;

extern const char* const kAppUsage;

struct AppOptions {
    std::string script;
    std::filesystem::path database;  // empty: the tree stays in memory
    std::optional<std::uint64_t> seed;
    std::filesystem::path onlineSettings;  // empty: offline, the tree in memory or in --db
    double pace = kDefaultOnlinePace;
};

// The options after "app"; a wrong one throws std::invalid_argument saying what is wrong.
AppOptions ParseAppOptions(int argc, char** argv);

}  // namespace vorlin::cli
