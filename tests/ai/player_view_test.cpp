// The strong player receives only what a player at the table may know: the view of a match
// holds no trace of the other side's hand or the deck order, and re-dealing those cards leaves
// the view, and so the strong choice with the same seed, unchanged.
#include "ai/player_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ai/opponent_move.h"
#include "ai/random_draws.h"
#include "ai/whole_game.h"
#include "support/match_position.h"

namespace vorlin {
namespace {

Position Other(Position seat) {
    return seat == Position::top ? Position::bottom : Position::top;
}

std::set<std::string> CodesOf(const Cards& cards) {
    std::set<std::string> codes;
    for (const Card& card : cards) codes.insert(card.GetCardString());
    return codes;
}

// Positions of whole games of the normal computer, at every turn of some decks.
std::vector<Match> Positions(GameType variant) {
    std::vector<Match> positions;
    RandomEngine random(5);
    int turn = 0;
    PlayWholeGame(variant, {}, Position::top, random, [&](const Match& match) {
        if (turn++ % 7 == 0) positions.push_back(match);
    });
    return positions;
}

// The same match with the other side's hand and the deck dealt anew from their cards: the last
// card of the deck, which the status line announced, stays last.
Match Redealt(const Match& match, Position seat, RandomEngine& random) {
    return test::Edited(match, [&](MatchParts& redealt) {
        Player& other = redealt.players.At(Other(seat));
        Cards pool = other.cards;
        std::optional<Card> last;
        if (!redealt.deck.empty()) {
            last = redealt.deck.back();
            pool.insert(pool.end(), redealt.deck.begin(), redealt.deck.end() - 1);
        }
        ShuffleRange(pool.begin(), pool.end(), random);
        const auto handSize = static_cast<std::ptrdiff_t>(other.cards.size());
        other.cards.assign(pool.begin(), pool.begin() + handSize);
        redealt.deck.assign(pool.begin() + handSize, pool.end());
        if (last) redealt.deck.push_back(*last);
    });
}

TEST(PlayerViewTest, HoldsTheOtherSidesCardsOnlyAsTheSortedUnseenCards) {
    for (const Match& match : Positions(GameType::regular)) {
        const Position seat = *match.GetPlayerOnMoveTurn();
        const PlayerView view = MakePlayerView(match, seat);
        Cards hidden = match.At(Other(seat)).cards;
        hidden.insert(hidden.end(), match.GetDeck().begin(), match.GetDeck().end());
        EXPECT_EQ(CodesOf(view.unseen), CodesOf(hidden));
        EXPECT_EQ(view.unseen.size(), hidden.size());
        EXPECT_TRUE(std::is_sorted(
            view.unseen.begin(), view.unseen.end(), [](const Card& a, const Card& b) {
                return std::pair(a.value, a.suit) < std::pair(b.value, b.suit);
            }));
        EXPECT_EQ(view.hand, match.At(seat).cards);
        EXPECT_EQ(view.Other().handSize, static_cast<int>(match.At(Other(seat)).cards.size()));
        EXPECT_EQ(view.deckSize, static_cast<int>(match.GetDeck().size()));
        EXPECT_EQ(view.lastCardInDeck.has_value(), !match.GetDeck().empty());
        if (!match.GetDeck().empty()) {
            EXPECT_EQ(*view.lastCardInDeck, match.GetDeck().back());
        }
        // Everything else the view shows is seen by everybody at the table.
        std::set<std::string> seen = CodesOf(view.hand);
        for (const Cards& cards :
             {view.table, view.seats[0].cardsTaken, view.seats[1].cardsTaken}) {
            for (const std::string& code : CodesOf(cards)) seen.insert(code);
        }
        for (const Move& move : view.moves) seen.insert(move.card.GetCardString());
        for (const std::string& code : CodesOf(match.At(Other(seat)).cards)) {
            EXPECT_EQ(seen.count(code), 0u) << code << " of the other hand is shown";
        }
    }
}

TEST(PlayerViewTest, RedealingTheUnseenCardsChangesNeitherTheViewNorTheStrongChoice) {
    for (GameType variant : {GameType::regular, GameType::reverse}) {
        SCOPED_TRACE(ToString(variant));
        RandomEngine redeal(99);
        int changedDeals = 0;
        for (const Match& match : Positions(variant)) {
            const Position seat = *match.GetPlayerOnMoveTurn();
            const Match redealt = Redealt(match, seat, redeal);
            changedDeals += redealt.At(Other(seat)).cards != match.At(Other(seat)).cards;
            EXPECT_EQ(MakePlayerView(redealt, seat), MakePlayerView(match, seat));
            RandomEngine first(7);
            RandomEngine second(7);
            EXPECT_EQ(ChooseOpponentMove(OpponentStrength::strong, redealt, seat, first),
                      ChooseOpponentMove(OpponentStrength::strong, match, seat, second));
        }
        EXPECT_GT(changedDeals, 5) << "the re-deals must actually move cards";
    }
}

}  // namespace
}  // namespace vorlin
