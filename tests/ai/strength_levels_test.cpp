// The three levels in whole games on the rules: every move of every level is one the rules
// accept, the strong player beats the normal one and the normal one beats the gentle one. The
// long measurements are scripts/strength-figures; these are the quick checks.
#include <gtest/gtest.h>

#include <string>

#include "ai/gentle_player.h"
#include "ai/whole_game.h"
#include "support/cards.h"
#include "support/match_position.h"

namespace vorlin {
namespace {

using test::C;
using test::Cs;

// A small search, so that the checks stay quick; the full search wins far more
// (scripts/strength-figures).
const StrongSearch kQuickSearch{24, 12, 4000};

// Fewer games in an unoptimised build (the sanitizers'): it checks the memory more than the
// rates, but enough of them that one unlucky deal does not decide.
#ifdef NDEBUG
constexpr int kGamesPerVariant = 20;
#else
constexpr int kGamesPerVariant = 12;
#endif

// Wins of the first level in games with the seats and the first player swapped in turn.
int WinsOf(OpponentStrength first, OpponentStrength second, GameType variant, int games,
           const StrongSearch& search = {}) {
    RandomEngine random(11);
    int wins = 0;
    for (int game = 0; game < games; ++game) {
        const bool firstAtTop = game % 2 == 0;
        Seating seating{firstAtTop ? first : second, firstAtTop ? second : first, search};
        const Position firstPlayer = (game / 2) % 2 == 0 ? Position::top : Position::bottom;
        const WholeGameResult result = PlayWholeGame(variant, seating, firstPlayer, random);
        wins += (result.winner == Position::top) == firstAtTop;
    }
    return wins;
}

TEST(StrengthLevelsTest, EveryLevelPlaysOnlyMovesTheRulesAccept) {
    const Seating seatings[] = {{OpponentStrength::strong, OpponentStrength::gentle, kQuickSearch},
                                {OpponentStrength::gentle, OpponentStrength::normal, kQuickSearch},
                                {OpponentStrength::normal, OpponentStrength::strong, kQuickSearch}};
    for (GameType variant : {GameType::regular, GameType::reverse}) {
        RandomEngine random(23);
        for (const Seating& seating : seatings) {
            SCOPED_TRACE(std::string(ToString(variant)) + ": " +
                         std::string(ToString(seating.top)) + " against " +
                         std::string(ToString(seating.bottom)));
            // PlayWholeGame judges every move as the user's would be and throws on a refused one.
            EXPECT_NO_THROW(PlayWholeGame(variant, seating, Position::bottom, random));
        }
    }
}

TEST(StrengthLevelsTest, TheMoveCheckRefusesWhatTheRulesRefuse) {
    MatchParts parts;
    parts.players.top.cards = Cs({"5-H", "K-S", "7-C"});
    parts.tableCards = {{C("5-D"), false}, {C("2-S"), false}};
    parts.playerOnMoveTurn = Position::top;
    const struct {
        GameType variant;
        ChosenMove move;
        bool legal;
        const char* why;
    } cases[] = {
        {GameType::regular, {0, Cs({"5-D"})}, true, "the five takes the five"},
        {GameType::regular, {0, std::nullopt}, true, "declining a take is allowed"},
        {GameType::regular, {2, Cs({"5-D", "2-S"})}, true, "5 + 2 make the seven"},
        {GameType::regular, {1, Cs({"5-D"})}, false, "a king does not take a five"},
        {GameType::regular, {3, std::nullopt}, false, "no fourth card in the hand"},
        {GameType::reverse, {1, std::nullopt}, true, "the king takes nothing"},
        {GameType::reverse, {0, std::nullopt}, false, "the five must take"},
        {GameType::reverse, {2, Cs({"5-D"})}, false, "the seven must take both"},
        {GameType::reverse, {2, Cs({"2-S", "5-D"})}, true, "the whole take, in any order"},
    };
    for (const auto& c : cases) {
        parts.variant = c.variant;
        const Match match = test::FromParts(parts);
        EXPECT_EQ(IsLegalMove(match, c.move), c.legal) << c.why;
    }
}

// Three games in four at least, in both variants.
TEST(StrengthLevelsTest, StrongWinsMostGamesAgainstNormal) {
    for (GameType variant : {GameType::regular, GameType::reverse}) {
        EXPECT_GE(WinsOf(OpponentStrength::strong, OpponentStrength::normal, variant,
                         kGamesPerVariant, kQuickSearch) *
                      4,
                  kGamesPerVariant * 3)
            << ToString(variant);
    }
}

TEST(StrengthLevelsTest, NormalWinsMostGamesAgainstGentle) {
    for (GameType variant : {GameType::regular, GameType::reverse}) {
        EXPECT_GE(WinsOf(OpponentStrength::normal, OpponentStrength::gentle, variant, 40), 28)
            << ToString(variant);
    }
}

// A beginner sometimes does not see a take, but mostly does.
TEST(StrengthLevelsTest, GentleMissesATakeNowAndThen) {
    const Cards hand = Cs({"3-H", "K-S", "8-C"});
    const Cards table = Cs({"8-D", "4-S"});
    RandomEngine random(31);
    int missed = 0;
    for (int move = 0; move < 400; ++move) {
        missed += ChooseGentleMove(hand, table, GameType::regular, random).IsDiscard();
    }
    EXPECT_GT(missed, 10);
    EXPECT_LT(missed, 80);
}

}  // namespace
}  // namespace vorlin
