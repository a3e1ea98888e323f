/*
 * Turns the program's arguments into one of three results: a help request, the options of a load
 * run or those of the service. ParseCommandLine picks the parser from the first argument; each
 * parser gives ParseFlags a table from flag to setter, and the setters check a value and store it.
 * Checks that involve several flags, or a required one, run after all flags are read, so flags may
 * come in any order. Whatever is wrong is thrown as BadOptions with a message for the user.
 */
#include "core/command_line.h"

#include <charconv>
#include <functional>
#include <map>

namespace vorlin::matchmaker {

namespace {

// Plain text, tied to nothing below: a changed default, flag or range has to be changed here as
// well.
constexpr const char* kUsage =
    "usage: vorlin-matchmaker --credentials FILE [--servers URL,...] [--bucket NAME]\n"
    "                         [--freshness SECONDS] [--pairing-connections 4] [--share I/N]\n"
    "         Pairs the players waiting in the online database's queue until Ctrl-C. FILE is\n"
    "         the matchmaker's sign-in (`vorlin-cli server` writes DIR/matchmaker.json); a\n"
    "         player waits while its presence changed within the last SECONDS (30). The\n"
    "         pairings run on connections of their own, which do not wait for each other.\n"
    "         With N matchmakers on one tree, each given its own I, each pairs its share of\n"
    "         the players first and the others' after two seconds.\n"
    "       vorlin-matchmaker --load-test [--players 1000] [--games 500] [--cluster 3]\n"
    "                         [--connections 256] [--own-connections N] [--matchmakers 2]\n"
    "                         [--pairing-connections 32] [--moves 48] [--thinking-ms 3000]\n"
    "                         [--time-limit 300]\n"
    "         Starts a server of its own on the loopback and the matchmakers, pairs simulated\n"
    "         devices, each signed in on a connection of its own as far as they fit (the rest\n"
    "         share --connections), plays a deck in each game, each player thinking MS on\n"
    "         average before a move, and prints what it measured.\n";

// Reads a whole decimal number within least and most, both included.
int Number(const std::string& flag, const std::string& value, int least, int most) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // All of the text must be used: "4x" parses as 4 but stops before the x and is refused. Empty
    // text and numbers too large for an int come back as an error.
    if (error != std::errc() || end != value.data() + value.size() || number < least ||
        number > most) {
        throw BadOptions(flag + " takes a number from " + std::to_string(least) + " to " +
                         std::to_string(most) + ", not \"" + value + "\"");
    }
    return number;
}

// Splits at commas and refuses empty items, so "a,,b", a trailing comma and an empty value all
// throw. The result holds at least one item.
std::vector<std::string> CommaList(const std::string& flag, const std::string& value) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        // Without a further comma the length is far larger than what remains, and substr then
        // takes the rest of the text.
        const std::string item = value.substr(start, comma - start);
        if (item.empty()) throw BadOptions(flag + " takes URLs separated by commas");
        items.push_back(item);
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

using Setter = std::function<void(const std::string& flag, const std::string& value)>;

// Flags each followed by one value, each given at most once.
void ParseFlags(const std::vector<std::string>& args, std::size_t first,
                const std::map<std::string, Setter>& setters) {
    std::map<std::string, bool> seen;
    // Steps over flag and value together, so a value that looks like a flag is still taken as the
    // value of the flag before it.
    for (std::size_t i = first; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        const auto setter = setters.find(flag);
        // Looked up before the value is checked, so a mistyped last flag is reported as unknown
        // rather than as missing its value.
        if (setter == setters.end()) throw BadOptions("unknown option " + flag);
        if (i + 1 >= args.size()) throw BadOptions("missing value after " + flag);
        if (seen[flag]) throw BadOptions(flag + " given twice");
        seen[flag] = true;
        setter->second(flag, args[i + 1]);
    }
}

// The setters hold references to the local options, which is sound because ParseFlags runs them
// all before it returns.
ServiceOptions ParseService(const std::vector<std::string>& args) {
    ServiceOptions options;
    ParseFlags(
        args, 0,
        {{"--credentials",
          [&](const std::string& flag, const std::string& value) {
              if (value.empty()) throw BadOptions(flag + " needs a file");
              options.credentials = value;
          }},
         {"--servers", [&](const std::string& flag,
                           const std::string& value) { options.servers = CommaList(flag, value); }},
         {"--bucket",
          [&](const std::string& flag, const std::string& value) {
              if (value.empty()) throw BadOptions(flag + " needs a name");
              options.bucket = value;
          }},
         {"--freshness",
          [&](const std::string& flag, const std::string& value) {
              options.freshness = std::chrono::seconds(Number(flag, value, 1, 3600));
          }},
         {"--pairing-connections",
          [&](const std::string& flag, const std::string& value) {
              // Zero is accepted here, unlike for most counts.
              options.pairingConnections = Number(flag, value, 0, 64);
          }},
         {"--share", [&](const std::string& flag, const std::string& value) {
              const std::size_t slash = value.find('/');
              if (slash == std::string::npos) throw BadOptions(flag + " takes I/N, as 1/2");
              options.shareCount = Number(flag, value.substr(slash + 1), 1, 64);
              options.shareIndex = Number(flag, value.substr(0, slash), 1, options.shareCount) - 1;
          }}});
    // An empty --credentials value is refused above, so empty here means the flag was not given.
    if (options.credentials.empty()) throw BadOptions("--credentials FILE is required");
    return options;
}

LoadRunOptions ParseLoadRun(const std::vector<std::string>& args) {
    LoadRunOptions options;
    // Makes a setter for a plain int field. The field is captured by reference and must outlive
    // the ParseFlags call; the bounds are copied.
    auto number = [](int& field, int least, int most) {
        return [&field, least, most](const std::string& flag, const std::string& value) {
            field = Number(flag, value, least, most);
        };
    };
    // The two durations are parsed through plain ints that start from the defaults, so a flag not
    // given leaves its default as it was when they are converted back below.
    int seconds = static_cast<int>(options.timeLimit.count());
    int thinking = static_cast<int>(options.thinking.count());
    // Starts at 1 to pass over --load-test itself.
    ParseFlags(args, 1,
               {{"--players", number(options.players, 2, 100000)},
                {"--games", number(options.games, 0, 50000)},
                {"--connections", number(options.connections, 1, 4096)},
                {"--own-connections",
                 [&](const std::string& flag, const std::string& value) {
                     options.ownConnections = Number(flag, value, 0, 100000);
                 }},
                {"--matchmakers", number(options.matchmakers, 1, 4)},
                {"--pairing-connections", number(options.pairingConnections, 0, 64)},
                {"--moves", number(options.moves, 1, 48)},
                {"--thinking-ms", number(thinking, 0, 60000)},
                {"--time-limit", number(seconds, 1, 3600)},
                {"--cluster", [&](const std::string& flag, const std::string& value) {
                     if (value != "1" && value != "3") throw BadOptions(flag + " takes 3 (or 1)");
                     options.nodes = value == "3" ? 3 : 1;
                 }}});
    options.timeLimit = std::chrono::seconds(seconds);
    options.thinking = std::chrono::milliseconds(thinking);
    // An odd one out would wait for ever.
    if (options.players % 2 != 0) throw BadOptions("--players takes an even number");
    // Each game takes two players: 1000 players allow up to 500 games. Since this runs on the
    // final values, a lower --players can also clash with a default number of games. The doubled
    // value fits an int, as --games stops at 50000.
    if (options.games * 2 > options.players) {
        throw BadOptions("--games takes at most half the players (" +
                         std::to_string(options.players / 2) + ")");
    }
    return options;
}

}  // namespace

// Help counts only as the sole argument and --load-test only as the first; elsewhere they reach a
// flag parser as unknown options. No arguments at all go to the service parser, which asks for
// --credentials.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return HelpRequest{};
    if (!args.empty() && args[0] == "--load-test") return ParseLoadRun(args);
    return ParseService(args);
}

const char* UsageText() {
    return kUsage;
}

}  // namespace vorlin::matchmaker
