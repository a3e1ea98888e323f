// A seed is a replay: seeded self-play plays the same games in every build, optimised or under
// the sanitizers, for every level. Each build runs this same source against the same figures, so
// a build that draws differently (a random draw defined twice, the inliner choosing between the
// two) fails here instead of quietly playing other games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/whole_game.h"

namespace vorlin {
namespace {

// A small search, so that the unoptimised build stays quick.
const StrongSearch kQuickSearch{24, 12, 4000};

// "top points : bottom points / single games" of a whole game.
std::string Digest(const WholeGameResult& result) {
    const Players& players = result.match.GetPlayers();
    return std::to_string(players.top.allGamesPoints) + ":" +
           std::to_string(players.bottom.allGamesPoints) + "/" + std::to_string(result.singleGames);
}

// Whole games of the level at the top against the normal computer, from seed 7, the first player
// alternating.
std::vector<std::string> SeededGames(OpponentStrength level, GameType variant, int games) {
    RandomEngine random(7);
    std::vector<std::string> digests;
    for (int game = 0; game < games; ++game) {
        const Seating seating{level, OpponentStrength::normal, kQuickSearch};
        const Position first = game % 2 == 0 ? Position::top : Position::bottom;
        digests.push_back(Digest(PlayWholeGame(variant, seating, first, random)));
    }
    return digests;
}

TEST(SeededGamesTest, EveryLevelPlaysTheSameGamesFromTheSameSeedInEveryBuild) {
    const struct {
        OpponentStrength level;
        GameType variant;
        std::vector<std::string> games;
    } cases[] = {
        {OpponentStrength::normal, GameType::regular, {"117:79/7", "105:95/7", "65:101/6"}},
        {OpponentStrength::normal, GameType::reverse, {"98:112/8", "109:101/8", "33:102/5"}},
        {OpponentStrength::gentle, GameType::regular, {"71:117/7", "76:113/7", "84:103/7"}},
        {OpponentStrength::gentle, GameType::reverse, {"116:79/7", "116:94/8", "104:31/5"}},
        {OpponentStrength::strong, GameType::regular, {"104:112/8", "102:87/7"}},
        {OpponentStrength::strong, GameType::reverse, {"80:115/7", "83:102/7"}},
    };
    for (const auto& c : cases) {
        const int games = c.level == OpponentStrength::strong ? 2 : 3;
        EXPECT_EQ(SeededGames(c.level, c.variant, games), c.games)
            << ToString(c.level) << " in the " << ToString(c.variant) << " game";
    }
}

}  // namespace
}  // namespace vorlin
