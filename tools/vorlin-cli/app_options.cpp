/*
 * Reads the command line strictly as pairs of flag and value. Each pair is stored as it comes, so
 * the last value of a repeated flag wins; rules that concern the whole set are checked after the
 * loop, whatever the order of the flags.
 */
#include "app_options.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "option_values.h"

namespace vorlin::cli {

const char* const kAppUsage =
    "usage: vorlin-cli app --script FILE [--db PATH] [--seed S] [--online SETTINGS [--pace X]]\n"
    "  --script: a file, a pipe, or - for standard input\n"
    "  --online: the online database of the settings file, time paced to X times real time\n";

namespace {

double ParsePace(const std::string& text) {
    std::size_t used = 0;
    double pace = 0;
    try {
        pace = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod stops at the first character it cannot use: "2x" gives used = 1 against a size of 2 and
    // is refused. It also accepts "nan" and "inf"; the negated comparison refuses the first,
    // isfinite the second.
    if (used == 0 || used != text.size() || !(pace > 0) || !std::isfinite(pace)) {
        throw std::invalid_argument("--pace must be a number above 0, not \"" + text + "\"");
    }
    return pace;
}

void SetOption(AppOptions& options, const std::string& flag, const std::string& value) {
    if (flag == "--script") {
        options.script = value;
    } else if (flag == "--db") {
        options.database = value;
    } else if (flag == "--seed") {
        options.seed = ParseSeedOption(flag, value);
    } else if (flag == "--online") {
        options.onlineSettings = value;
    } else if (flag == "--pace") {
        options.pace = ParsePace(value);
    } else {
        throw std::invalid_argument("unknown option " + flag);
    }
}

}  // namespace

AppOptions ParseAppOptions(int argc, char** argv) {
    AppOptions options;
    // An odd count leaves the last flag without a value, and the loop below would read argv[i + 1]
    // beyond the words counted.
    if (argc % 2 != 0)
        throw std::invalid_argument("missing value after " + std::string(argv[argc - 1]));
    for (int i = 0; i < argc; i += 2) SetOption(options, argv[i], argv[i + 1]);
    if (options.script.empty()) throw std::invalid_argument("--script FILE is required");
    if (!options.onlineSettings.empty() && !options.database.empty()) {
        throw std::invalid_argument("--db and --online exclude each other");
    }
    return options;
}

}  // namespace vorlin::cli
