#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace vorlin::matchmaker {

// vorlin-matchmaker --credentials FILE [--servers URL,...] [--bucket NAME] [--freshness S]
//                   [--pairing-connections N] [--share I/N]
struct ServiceOptions {
    std::filesystem::path credentials;
    std::vector<std::string> servers;  // when given, instead of the file's
    std::string bucket;                // when given, instead of the file's
    std::chrono::seconds freshness{30};
    // Connections of its own for the pairings (MatchmakerOptions::pairingDatabases).
    int pairingConnections = 4;
    // --share I/N: the I-th (from 1) of N matchmakers on the tree (MatchmakerOptions::share).
    int shareIndex = 0;
    int shareCount = 1;
};

// vorlin-matchmaker --load-test [--players N] [--games N] [--cluster 3] [--connections N]
//                   [--own-connections N] [--matchmakers 2] [--pairing-connections N]
//                   [--moves N] [--thinking-ms MS]
//                   [--time-limit S]
struct LoadRunOptions {
    int players = 1000;
    int games = 500;  // at most players / 2
    int nodes = 1;    // 1, or 3 for a cluster
    // Shared, signed in as the operator, by the devices that do not fit with connections of
    // their own.
    int connections = 256;
    // At most this many devices with connections of their own; none given: as many as fit.
    std::optional<int> ownConnections;
    int matchmakers = 2;  // each on a connection of its own
    // Of each matchmaker, for its pairings (MatchmakerOptions::pairingDatabases).
    int pairingConnections = 32;
    int moves = 48;  // of each game's deck: 48 is the whole deck
    // A player's thinking before each move, on average; 0: every move at once.
    std::chrono::milliseconds thinking{3000};
    std::chrono::seconds timeLimit{300};
};

struct HelpRequest {};

using CommandLine = std::variant<HelpRequest, ServiceOptions, LoadRunOptions>;

struct BadOptions : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The arguments after the program's name. Throws BadOptions, saying what is wrong.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --help prints.
const char* UsageText();

}  // namespace vorlin::matchmaker
