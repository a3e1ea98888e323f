/*
 * Checks that JSON is parsed only down to a given nesting depth, and that too deep a text is told
 * apart from a broken one. Arrays and Objects build texts of an exact depth, which go through
 * ParseBoundedJson; NestsDeeperThan then measures the parsed value independently.
 */
#include "engine/platform/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Arrays(2) gives "[[]]", which is two levels deep.
std::string Arrays(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// Objects(2) gives {"a":{"a":"[{"}}. The innermost value is a text, so the depth is exactly the
// number of levels asked for.
std::string Objects(std::size_t levels) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += "{\"a\":";
    text += "\"[{\"";  // brackets inside a text do not nest
    for (std::size_t i = 0; i < levels; ++i) text += "}";
    return text;
}

TEST(ParseBoundedJsonTest, ReadsUpToTheLimitAndRefusesOneLevelMore) {
    for (const auto& make : {Arrays, Objects}) {
        const BoundedJson atLimit = ParseBoundedJson(make(kJsonDepthLimit));
        EXPECT_EQ(atLimit.error, "");
        EXPECT_FALSE(NestsDeeperThan(atLimit.value, kJsonDepthLimit));
        // Together with the line above this pins the depth to exactly the limit: not deeper than
        // 100, but deeper than 99.
        EXPECT_TRUE(NestsDeeperThan(atLimit.value, kJsonDepthLimit - 1));

        const BoundedJson beyond = ParseBoundedJson(make(kJsonDepthLimit + 1));
        EXPECT_TRUE(beyond.tooDeep);
        EXPECT_EQ(beyond.error, "nested deeper than 100 levels");
        EXPECT_TRUE(beyond.value.is_discarded());
    }
}

// Far beyond what any stack holds when walked by recursion: refused without walking it so.
TEST(ParseBoundedJsonTest, RefusesADocumentNestedAHundredThousandLevels) {
    EXPECT_TRUE(ParseBoundedJson(Arrays(100000)).tooDeep);
    EXPECT_TRUE(ParseBoundedJson(Objects(100000)).tooDeep);
}

TEST(ParseBoundedJsonTest, TellsBrokenJsonFromDeepJson) {
    for (const char* broken : {"", "{", "[1,", "{\"a\":1}x", "nul"}) {
        const BoundedJson parsed = ParseBoundedJson(broken);
        EXPECT_EQ(parsed.error, "not valid JSON") << broken;
        EXPECT_FALSE(parsed.tooDeep) << broken;
    }
    EXPECT_EQ(ParseBoundedJson("{\"a\": [1, {\"b\": null}]}").value,
              nlohmann::json::parse("{\"a\": [1, {\"b\": null}]}"));
    // An empty object is itself one level, so a limit of 0 refuses it, while the bare number below
    // has no level and passes.
    EXPECT_EQ(ParseBoundedJson("{}", 0).error, "nested deeper than 0 levels");
    EXPECT_EQ(ParseBoundedJson("7", 0).value, 7);
}

TEST(NestsDeeperThanTest, CountsContainersNotLeaves) {
    EXPECT_FALSE(NestsDeeperThan(nlohmann::json(5), 0));
    EXPECT_TRUE(NestsDeeperThan(nlohmann::json::object(), 0));
    EXPECT_FALSE(NestsDeeperThan(nlohmann::json::parse("{\"a\":[1,2],\"b\":{}}"), 2));
    // The object, the array in "a" and the array inside that make three levels. In the line above
    // the deepest path has two.
    EXPECT_TRUE(NestsDeeperThan(nlohmann::json::parse("{\"a\":[1,[2]],\"b\":{}}"), 2));
}

}  // namespace
}  // namespace engine
