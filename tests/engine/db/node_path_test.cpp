/*
 * Checks the rule for a single node name, where an empty answer means the name is usable and any
 * other text says what is wrong with it.
 */
#include "engine/db/node_path.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NodeNameTest, AcceptsWhatTheStatisticsAndTheOnlineModeUse) {
    for (const std::string& name :
         {std::string("Android"), std::string("1_4_2"), std::string("2024-05-01 09:05:07"),
          std::string("0"), std::string("8f14e45f-ceea-467f-a0e6-8bb4a5c7d1a2"),
          std::string("\xC4\x90or\xC4\x91"
                      "e \xE2\x99\xA0"),
          std::string(768, 'n')}) {
        EXPECT_EQ(NodeNameProblem(name), "") << name;
    }
}

TEST(NodeNameTest, RefusesWhatTheTreeCannotHold) {
    // The 769 letters are one more than the longest name accepted above. The last three are not
    // valid UTF-8: a lead byte alone, an overlong slash and a surrogate half.
    for (const std::string& name :
         {std::string(""), std::string("1.4.2"), std::string("a#"), std::string("$a"),
          std::string("a[0]"), std::string("a]"), std::string("a/b"), std::string("tab\there"),
          std::string("\x7F"), std::string(769, 'n'), std::string("\xC3"), std::string("\xC0\xAF"),
          std::string("\xED\xA0\x80")}) {
        EXPECT_NE(NodeNameProblem(name), "") << name;
    }
}

TEST(NodeNameTest, SaysWhichCharacterIsRefused) {
    EXPECT_EQ(NodeNameProblem("1.4.2"), "the node name \"1.4.2\" holds \".\"");
}

}  // namespace
}  // namespace engine
