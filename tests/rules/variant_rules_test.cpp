/*
 * Holds the rules of the two game variants to each other. One test follows the link to the other
 * variant and back; the second puts pairs of scores to Prefers, UserHasLost and scoreSign, which
 * must agree on the better score.
 */
#include "rules/variant_rules.h"

#include <gtest/gtest.h>

namespace vorlin {
namespace {

TEST(VariantRulesTest, ASwitchGoesToTheOtherVariantAndBack) {
    for (GameType type : {GameType::regular, GameType::reverse}) {
        const GameType other = RulesOf(type).other;
        EXPECT_NE(other, type);
        EXPECT_EQ(RulesOf(other).other, type);
    }
}

struct PreferenceCase {
    GameType variant;
    int a;
    int b;
    bool prefersA;
    const char* why;
};

TEST(VariantRulesTest, APlayerPrefersWhatTheVariantCounts) {
    for (const PreferenceCase& c : {
             PreferenceCase{GameType::regular, 5, 3, true, "more points win the regular game"},
             PreferenceCase{GameType::regular, 3, 5, false, "fewer are worse"},
             PreferenceCase{GameType::regular, 4, 4, false, "equal is no better"},
             PreferenceCase{GameType::reverse, 3, 5, true, "fewer points win the reverse game"},
             PreferenceCase{GameType::reverse, 5, 3, false, "more are worse"},
             PreferenceCase{GameType::reverse, 4, 4, false, "equal is no better"},
         }) {
        const VariantRules& rules = RulesOf(c.variant);
        EXPECT_EQ(rules.Prefers(c.a, c.b), c.prefersA) << c.why;
        // The user loses a decided game exactly when the opponent's score is the preferred one.
        if (c.a != c.b) {
            EXPECT_EQ(rules.UserHasLost(c.b, c.a), c.prefersA) << c.why;
        }
        // The sign must turn a difference into a preference: in the reverse game 3 against 5
        // differs by -2, so only a negative sign gives a product above 0. A tie gives 0 and so
        // counts as not preferred.
        EXPECT_EQ(rules.scoreSign * (c.a - c.b) > 0, c.prefersA) << c.why;
    }
}

}  // namespace
}  // namespace vorlin
