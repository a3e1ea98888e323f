// Whole games on the real game screen, with the bookkeeping checked after every deck.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include "support/emulated.h"

namespace {

struct CliRun {
    int exitCode;
    std::string output;
};

// Runs the program to its end through the shell and gathers what it printed. Standard error is
// folded into standard output, so a usage message is found in the same text as the results.
CliRun RunCli(const std::string& arguments) {
    const std::string command =
        ::testing::emulated::ShellCommand(VORLIN_CLI_PATH) + " " + arguments + " 2>&1";
    // The deleter closes the pipe should reading throw; on the normal path release() gives it up
    // first, so that pclose runs just once and its status can be kept.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) output += buffer.data();
    const int status = pclose(pipe.release());
    // pclose answers a wait status, from which the exit code has to be taken.
    return {WEXITSTATUS(status), output};
}

TEST(CliSelfPlay, BothVariantsPlayWholeGamesWithoutViolations) {
    for (const char* variant : {"regular", "reverse"}) {
        const CliRun run = RunCli(std::string("selfplay --games 20 --seed 7 --variant ") + variant);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::smatch match;
        ASSERT_TRUE(std::regex_search(
            run.output, match,
            std::regex(
                R"(games (\d+), single games (\d+), wins user (\d+) computer (\d+), [0-9.]+ games/s)")))
            << run.output;
        EXPECT_EQ(match[1], "20");
        // The two win counts must add up to the games asked for, so no game may end drawn or
        // uncounted.
        EXPECT_EQ(std::stoi(match[3]) + std::stoi(match[4]), 20);
        // The bound is on the total, 60 single games for 20 games, so one short game does not fail
        // it.
        EXPECT_GE(std::stoi(match[2]), 20 * 3) << "a game to 101 needs several decks";
    }
}

// The first strong level, which no menu offers, takes either seat too.
TEST(CliSelfPlay, AnyTwoLevelsTakeTheSeats) {
    const struct {
        const char* top;
        const char* bottom;
    } seatings[] = {{"strong", "gentle"}, {"strong-1", "normal"}, {"normal", "strong-1"}};
    for (const auto& seating : seatings) {
        const CliRun run = RunCli(std::string("selfplay --games 2 --seed 2 --variant reverse") +
                                  " --top " + seating.top + " --bottom " + seating.bottom);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::smatch match;
        // The level names go into the pattern unescaped, which works because letters, digits and a
        // hyphen outside brackets match themselves.
        ASSERT_TRUE(std::regex_search(
            run.output, match,
            std::regex(std::string("top ") + seating.top + R"( wins (\d+), bottom )" +
                       seating.bottom + R"( wins (\d+))")))
            << run.output;
        EXPECT_EQ(std::stoi(match[1]) + std::stoi(match[2]), 2);
    }
}

TEST(CliSelfPlay, TheSameSeedPlaysTheSameGames) {
    const CliRun first = RunCli("selfplay --games 5 --seed 3 --variant regular");
    const CliRun second = RunCli("selfplay --games 5 --seed 3 --variant regular");
    // Two runs that failed alike would agree too: both must have played.
    for (const CliRun& run : {first, second}) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(
            std::regex_search(run.output, std::regex(R"((^|\n)games 5, single games \d+, )")))
            << run.output;
    }
    // Cuts at the last comma, since the speed differs from run to run: "wins user 3 computer 2,
    // 812.5 games/s" is compared as "wins user 3 computer 2".
    auto withoutSpeed = [](const std::string& line) { return line.substr(0, line.rfind(',')); };
    EXPECT_EQ(withoutSpeed(first.output), withoutSpeed(second.output));
}

TEST(CliSelfPlay, BadArgumentsAreRefusedWithUsage) {
    // "Strong" differs from the accepted "strong" only in its capital, so level names have to
    // match in case too.
    for (const char* arguments :
         {"selfplay --games", "selfplay --games 0", "selfplay --variant x", "selfplay --speed 3",
          "selfplay --top hard", "selfplay --bottom Strong"}) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.output.find("usage"), std::string::npos) << arguments;
    }
}

// A value that is not the flag's used to be answered with the library's bare "stoull".
TEST(CliSelfPlay, ANumberThatIsNotWholeOrInRangeNamesItsFlag) {
    // 18446744073709551616 is 2^64, one past the largest 64-bit unsigned value. "3x" and "-1" need
    // checks beyond stoull, which would read the 3 and stop, and would wrap -1 round to a huge
    // number.
    for (const char* arguments :
         {"selfplay --seed abc", "selfplay --seed -1", "selfplay --seed 18446744073709551616",
          "selfplay --seed 3x", "selfplay --games many", "selfplay --games 99999999999"}) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.output.find("must be a whole number from"), std::string::npos)
            << arguments << run.output;
    }
}

}  // namespace
