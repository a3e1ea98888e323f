// The differences a child listener is told between two values of a node.
#include "engine/db/child_changes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// before and after are JSON texts that the test parses; told is compared element by element, so
// the order of the changes counts too.
struct Case {
    const char* name;
    const char* before;
    const char* after;
    std::vector<ChildChange> told;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// a failing case is then shown by its name.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ChildChangesTest : public ::testing::TestWithParam<Case> {};

TEST_P(ChildChangesTest, TellsEachChildAddedChangedOrGone) {
    EXPECT_EQ(ChildChangesBetween(Json::parse(GetParam().before), Json::parse(GetParam().after)),
              GetParam().told);
}

// A null value stands for a child that is gone.
ChildChange Is(const char* key, Json value) {
    return ChildChange::Of(key, std::move(value));
}

// In "interleaved", a and e are gone, b and d are new, and c stays at 3 and goes untold; the four
// changes come in key order, whichever side they stem from.
INSTANTIATE_TEST_SUITE_P(
    Values, ChildChangesTest,
    ::testing::Values(
        Case{"nothing to nothing", "null", "null", {}},
        Case{"children appear", "null", R"({"b": 2, "a": 1})", {Is("a", 1), Is("b", 2)}},
        Case{"all go", R"({"a": 1, "b": 2})", "null", {Is("a", nullptr), Is("b", nullptr)}},
        Case{"one of many changes", R"({"a": 1, "b": 2, "c": 3})", R"({"a": 1, "b": 5, "c": 3})",
             {Is("b", 5)}},
        Case{"a deeper change is the child's",
             R"({"g": {"deck": "x", "moves": "1"}})",
             R"({"g": {"deck": "x", "moves": "1,2"}})",
             {Is("g", Json::parse(R"({"deck": "x", "moves": "1,2"})"))}},
        Case{"interleaved", R"({"a": 1, "c": 3, "e": 5})", R"({"b": 2, "c": 3, "d": 4})",
             {Is("a", nullptr), Is("b", 2), Is("d", 4), Is("e", nullptr)}},
        Case{"a leaf has no children", R"({"a": 1})", R"("placeholder")", {Is("a", nullptr)}},
        Case{"a leaf to children", R"("x")", R"({"a": 1})", {Is("a", 1)}}));

}  // namespace
}  // namespace engine
