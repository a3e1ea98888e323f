// The load run's check that every device was paired exactly once, from what the devices learnt
// and what the tree holds in the end.
#include "load/pairing_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vorlin::matchmaker {
namespace {

using engine::Json;
using Learnt = std::map<std::string, DevicePairing>;

// Two games, g1 dealt by a for b and g2 by c for d, as they should be.
struct Tree {
    Learnt learnt = {
        {"a", {"g1", Pairing{true, "b"}, ""}},
        {"b", {"g1", Pairing{false, "a"}, ""}},
        {"c", {"g2", Pairing{true, "d"}, ""}},
        {"d", {"g2", Pairing{false, "c"}, ""}},
    };
    Json queue = {{"a", "g1"}, {"b", "g1"}, {"c", "g2"}, {"d", "g2"}};
    Json games = {{"g1", {{"playersIds", {{"0", "a"}, {"1", "b"}}}}},
                  {"g2", {{"playersIds", {{"0", "c"}, {"1", "d"}}}}}};
};

TEST(PairingCheckTest, AcceptsEveryoneInOneGameDealerFirst) {
    const Tree tree;
    const PairingCheck check = CheckPairing(tree.learnt, tree.queue, tree.games);
    EXPECT_TRUE(check.problems.empty()) << check.problems.front();
    ASSERT_EQ(check.games.size(), 2u);
    EXPECT_EQ(check.games[0].gameId, "g1");
    EXPECT_EQ(check.games[0].players[0], "a");
    EXPECT_EQ(check.games[0].players[1], "b");
}

TEST(PairingCheckTest, FindsEveryWayOfPairingWrong) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> spoil;
        std::string problem;
        std::size_t gamesLeft;
    };
    const Case cases[] = {
        {"a device never given a game id", [](Tree& t) { t.learnt["b"] = {}; },
         "b's entry showed no game id", 1},
        {"a game id never listing the device", [](Tree& t) { t.learnt["b"].pairing.reset(); },
         "b never saw g1 list it", 1},
        {"a game refused",
         [](Tree& t) {
             t.learnt["b"] = {"g1", {}, "not this device's"};
         },
         "b refused g1: not this device's", 1},
        // Two matchmakers: a's entry was given g9, put back, and then g1.
        {"a game id taken and then put back", [](Tree& t) { t.learnt["a"].gameId = "g9"; },
         "a's entry holds g1, not g9 that it took", 1},
        {"a game in three entries",
         [](Tree& t) {
             t.learnt["c"] = {"g1", Pairing{false, "a"}, ""};
             t.queue["c"] = "g1";
         },
         "game g1 is in 3 entries", 0},
        {"a game whose playersIds name others",
         [](Tree& t) { t.games["g2"]["playersIds"]["1"] = "x"; },
         R"(game g2 lists {"0":"c","1":"x"})", 1},
        {"a game removed", [](Tree& t) { t.games.erase("g2"); }, "game g2 lists nobody", 1},
        {"both think they deal", [](Tree& t) { t.learnt["d"].pairing->deals = true; },
         "the devices of game g2 disagree on who deals", 1},
    };
    for (const Case& c : cases) {
        Tree tree;
        c.spoil(tree);
        const PairingCheck check = CheckPairing(tree.learnt, tree.queue, tree.games);
        ASSERT_FALSE(check.problems.empty()) << c.name;
        EXPECT_EQ(check.problems.front(), c.problem) << c.name;
        EXPECT_EQ(check.games.size(), c.gamesLeft) << c.name << ": the games still right";
    }
}

}  // namespace
}  // namespace vorlin::matchmaker
