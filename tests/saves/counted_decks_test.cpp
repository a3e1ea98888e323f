// The end popup's rows: for every counted game, each deck's points and notches lead from one
// running total to the next, and the last is the player's score.
#include "saves/counted_decks.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "ai/whole_game.h"
#include "rules/game_params.h"

namespace vorlin {
namespace {

void ExpectRowsAddUp(const std::vector<DeckFigures>& rows, const Player& player, GameType variant,
                     bool splitsTheBonus) {
    ASSERT_EQ(rows.size(), player.singleGamePoints.size());
    int running = 0;
    int notches = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("deck " + std::to_string(i + 1));
        const DeckFigures& row = rows[i];
        EXPECT_EQ(row.deckPoints, player.singleGamePoints[i]);
        EXPECT_EQ(row.cardPoints + row.mostCardsBonus, row.deckPoints);
        if (splitsTheBonus) {
            EXPECT_TRUE(row.mostCardsBonus == 0 ||
                        row.mostCardsBonus == GameParams::numberOfPointsForMostTakenCards);
        }
        EXPECT_EQ(row.notchPoints, row.notches * GetSingleNotchPoints(variant));
        running += row.deckPoints + row.notchPoints;
        EXPECT_EQ(row.runningTotal, running);
        notches += row.notches;
    }
    EXPECT_EQ(running, player.allGamesPoints);
    EXPECT_EQ(notches, player.notches);
}

struct Game {
    GameType variant;
    std::uint64_t seed;
};

// Whole games of both variants, both seats; among them, notches scored before the last deck,
// which only the record can place in their deck.
TEST(CountedDeckFigures, EveryDecidedGamesRowsAddUpToBothScores) {
    int notchesBeforeTheLastDeck = 0;
    for (const Game game :
         {Game{GameType::regular, 1}, Game{GameType::regular, 2}, Game{GameType::regular, 3},
          Game{GameType::reverse, 4}, Game{GameType::reverse, 5}, Game{GameType::reverse, 6}}) {
        RandomEngine random(game.seed);
        const Match match = PlayWholeGame(game.variant, Seating{}, Position::bottom, random).match;
        int bonuses = 0;
        for (Position seat : {Position::top, Position::bottom}) {
            SCOPED_TRACE(std::string(ToString(game.variant)) + " seed " +
                         std::to_string(game.seed) + " " + std::string(ToString(seat)));
            const std::vector<DeckFigures> rows = CountedDeckFigures(match, seat);
            ExpectRowsAddUp(rows, match.At(seat), game.variant, true);
            for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
                notchesBeforeTheLastDeck += rows[i].notches;
            }
            for (const DeckFigures& row : rows) bonuses += row.mostCardsBonus > 0;
        }
        // At most one player a deck gets the bonus.
        EXPECT_LE(bonuses, static_cast<int>(match.SingleGamesPlayed()));
    }
    EXPECT_GT(notchesBeforeTheLastDeck, 0) << "no game tells the decks' notches apart";
}

// Without its record, a match's rows come from its scores and still add up.
TEST(CountedDeckFigures, AMatchWithoutItsRecordStillAddsUp) {
    RandomEngine random(7);
    // Read from its position alone, a match keeps no record.
    const Match played = PlayWholeGame(GameType::reverse, Seating{}, Position::top, random).match;
    const Match match = *Match::FromParts(played.Parts());
    for (Position seat : {Position::top, Position::bottom}) {
        const std::vector<DeckFigures> rows = CountedDeckFigures(match, seat);
        ExpectRowsAddUp(rows, match.At(seat), GameType::reverse, false);
        EXPECT_EQ(rows, DeckFiguresFromScores(match.At(seat), GameType::reverse));
    }
}

TEST(DeckFiguresFromScores, PutsTheNotchesWithTheLastDeck) {
    Player player(Position::bottom);
    player.singleGamePoints = {12, 10, 15};
    player.notches = 2;
    player.allGamesPoints = 12 + 10 + 15 + 20;
    const std::vector<DeckFigures> rows = DeckFiguresFromScores(player, GameType::reverse);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (DeckFigures{12, 12, 0, 0, 0, 12}));
    EXPECT_EQ(rows[1], (DeckFigures{10, 10, 0, 0, 0, 22}));
    EXPECT_EQ(rows[2], (DeckFigures{15, 15, 0, 2, 20, 57}));
    EXPECT_TRUE(DeckFiguresFromScores(Player(Position::top), GameType::regular).empty());
}

}  // namespace
}  // namespace vorlin
