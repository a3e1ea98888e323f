/*
 * Checks how DefaultPrefsPath picks a path from three environment variables: the explicit file
 * first, then the data home, then .local/share under the home folder, and an empty path when none
 * can be used. Each PathCase row supplies the three values and the expected path, and one test
 * body runs for every row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

using Env = std::optional<std::string>;

struct PathCase {
    const char* name;
    Env prefsFile;
    Env dataHome;
    Env home;
    std::string expected;
};

// GoogleTest finds this through the namespace of PathCase, so it must stay beside the type.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class DefaultPrefsPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultPrefsPathTest, FollowsTheEnvironment) {
    const PathCase& c = GetParam();
    // The three are named objects so that they last until after DefaultPrefsPath has been called.
    testing::EnvVar prefsFile("VORLIN_PREFS_FILE", c.prefsFile);
    testing::EnvVar dataHome("XDG_DATA_HOME", c.dataHome);
    testing::EnvVar home("HOME", c.home);
    testing::LogCapture log;
    EXPECT_EQ(DefaultPrefsPath(), std::filesystem::path(c.expected));
    // Only the fall-back to memory is worth a line in the log.
    EXPECT_EQ(log.infos.size(), c.expected.empty() ? 1u : 0u);
}

// A relative explicit file is kept, as with "p.json", but a relative data home is skipped. The row
// names become parts of test names, so they must be unique and free of spaces and hyphens.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultPrefsPathTest,
    ::testing::Values(
        PathCase{"ExplicitFileWins", "/x/p.json", "/data", "/home/u", "/x/p.json"},
        PathCase{"RelativeExplicitFileIsKept", "p.json", "/data", "/home/u", "p.json"},
        PathCase{"EmptyExplicitFileIsIgnored", "", "/data", "/home/u", "/data/vorlin/prefs.json"},
        PathCase{"DataHome", std::nullopt, "/data", "/home/u", "/data/vorlin/prefs.json"},
        PathCase{"RelativeDataHomeIsIgnored", std::nullopt, "data", "/home/u",
                 "/home/u/.local/share/vorlin/prefs.json"},
        PathCase{"EmptyDataHomeIsIgnored", std::nullopt, "", "/home/u",
                 "/home/u/.local/share/vorlin/prefs.json"},
        PathCase{"Home", std::nullopt, std::nullopt, "/home/u",
                 "/home/u/.local/share/vorlin/prefs.json"},
        PathCase{"NothingMeansMemory", std::nullopt, std::nullopt, std::nullopt, ""},
        PathCase{"EmptyHomeMeansMemory", std::nullopt, std::nullopt, "", ""}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine
