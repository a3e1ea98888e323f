/*
 * Checks where the statistics file is looked for, and how its JSON text becomes a tree and back.
 * The path cases set three environment variables and compare the path that results. The parsing
 * cases look at the tree or the error text ParseTree returns, and Nested builds the texts that
 * probe the depth limit in both ParseTree and NormalizeValue. The last test reads from a real
 * folder and compares the bytes afterwards.
 */
#include "engine/db/tree_file.h"

#include <gtest/gtest.h>

#include "engine/db/tree_value.h"
#include "engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

using Env = std::optional<std::string>;

struct PathCase {
    const char* name;
    Env dbFile;
    Env dataHome;
    Env home;
    std::string expected;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class DefaultDatabasePathTest : public ::testing::TestWithParam<PathCase> {};

// All three variables are handed to EnvVar in each case, the absent ones as nullopt, so the result
// does not depend on the environment the tests are started in.
TEST_P(DefaultDatabasePathTest, FollowsTheEnvironment) {
    const PathCase& c = GetParam();
    testing::EnvVar dbFile("VORLIN_DB_FILE", c.dbFile);
    testing::EnvVar dataHome("XDG_DATA_HOME", c.dataHome);
    testing::EnvVar home("HOME", c.home);
    EXPECT_EQ(DefaultDatabasePath(), std::filesystem::path(c.expected));
}

// The order is the explicit file, then XDG_DATA_HOME, then HOME, then an empty path. A relative
// data home such as "data" is passed over, so HOME decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultDatabasePathTest,
    ::testing::Values(PathCase{"ExplicitFileWins", "/x/s.json", "/data", "/home/u", "/x/s.json"},
                      PathCase{"EmptyExplicitFileIsIgnored", "", "/data", "/home/u",
                               "/data/vorlin/statistics.json"},
                      PathCase{"DataHome", std::nullopt, "/data", "/home/u",
                               "/data/vorlin/statistics.json"},
                      PathCase{"RelativeDataHomeIsIgnored", std::nullopt, "data", "/home/u",
                               "/home/u/.local/share/vorlin/statistics.json"},
                      PathCase{"Home", std::nullopt, std::nullopt, "/home/u",
                               "/home/u/.local/share/vorlin/statistics.json"},
                      PathCase{"NothingMeansMemory", std::nullopt, std::nullopt, std::nullopt, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ParseTreeTest, ReadsTreesAndRefusesWhatIsNotOne) {
    EXPECT_EQ(ParseTree("{}").tree, Json());
    EXPECT_EQ(ParseTree(R"({"a":{"b":1,"c":"x"}})").tree, Json::parse(R"({"a":{"b":1,"c":"x"}})"));
    // An empty object and a null hold no value, so "a" loses both children, then goes itself, and
    // the tree is null.
    EXPECT_EQ(ParseTree(R"({"a":{"empty":{},"gone":null}})").tree, Json());
    for (const char* bad : {"", "{", "{\"a\":1}{", "{\"a.b\":1}", "{\"a\":{\"\":1}}"}) {
        EXPECT_NE(ParseTree(bad).error, "") << bad;
    }
}

// The first write would replace what was there by something else, with no copy kept.
TEST(ParseTreeTest, RefusesWhatItsWriterWouldChange) {
    for (const char* shape : {"null", "5", "\"x\"", "true", "[]", "[{\"a\":1}]"}) {
        EXPECT_EQ(ParseTree(shape).error, "the top level is not an object") << shape;
    }
    for (const char* withArray : {R"({"a":[1,2]})", R"({"a":{"b":[]}})", R"({"a":{"b":[{}]}})"}) {
        EXPECT_EQ(ParseTree(withArray).error, "an array, which the tree does not hold")
            << withArray;
    }
}

// Levels count the objects, not the leaf: Nested(2) is {"a":{"a":1}}.
std::string Nested(std::size_t levels) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += "{\"a\":";
    text += "1";
    return text + std::string(levels, '}');
}

TEST(ParseTreeTest, ReadsATreeAsDeepAsItMayBeAndRefusesOneLevelMore) {
    const ParsedTree atLimit = ParseTree(Nested(kTreeDepthLimit));
    EXPECT_EQ(atLimit.error, "");
    // The writer has to cope with the deepest tree the reader accepts.
    EXPECT_EQ(ParseTree(SerializeTree(atLimit.tree)).tree, atLimit.tree);
    EXPECT_EQ(ParseTree(Nested(kTreeDepthLimit + 1)).error, "nested deeper than 100 levels");
    EXPECT_EQ(ParseTree(Nested(15000)).error, "nested deeper than 100 levels");
}

TEST(NormalizeValueTest, RefusesAValueThatWouldNestTheTreeTooDeep) {
    const Json value = ParseTree(Nested(10)).tree;
    // The second argument is the depth the value is placed at: 10 levels at depth 90 reach exactly
    // 100, at 91 they reach 101.
    EXPECT_EQ(NormalizeValue(value, kTreeDepthLimit - 10).problem, "");
    EXPECT_NE(NormalizeValue(value, kTreeDepthLimit - 9).problem, "");
    EXPECT_NE(NormalizeValue(value, kTreeDepthLimit + 1).problem, "");
    EXPECT_TRUE(NormalizeValue(value, kTreeDepthLimit - 9).value.is_null());
}

TEST(ParseTreeTest, SerializedTreesReadBackUnchanged) {
    const Json tree = Json::parse(R"({"A":{"n":-7,"t":"\u0110or\u0111e","b":true,"f":0.5}})");
    EXPECT_EQ(ParseTree(SerializeTree(tree)).tree, tree);
    // An empty tree is written as an object because ParseTree refuses a top-level null.
    EXPECT_EQ(SerializeTree(Json()), "{}\n");
}

TEST(ReadTreeFileTest, LeavesAMissingOrDamagedFileAlone) {
    testing::TempFolder folder;
    const auto file = folder.Path() / "statistics.json";
    EXPECT_TRUE(ReadTreeFile(file).missing);
    testing::WriteFile(file, "{\"a\":");
    EXPECT_NE(ReadTreeFile(file).error, "");
    EXPECT_EQ(testing::ReadFile(file), "{\"a\":");
}

}  // namespace
}  // namespace engine
