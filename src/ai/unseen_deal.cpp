#include "ai/unseen_deal.h"

#include <cstddef>

#include "ai/compact_take.h"
#include "ai/playout_move.h"
#include "ai/random_draws.h"
#include "rules/variant_rules.h"

namespace vorlin {

namespace {

constexpr std::size_t kMovesPerDealing = 12;

// A move of the other side and the table it was made on.
struct SeenMove {
    CardId card = 0;
    bool isTake = false;
    CardList take;
    CardList table;
};

// The other side's moves of this dealing, each with the table before it, found by undoing the
// moves from the table as it is now. Taken cards go back at the end: their places are lost, and
// only whether and what a card could take is asked of these tables.
std::vector<SeenMove> OtherSidesMovesOfThisDealing(const PlayerView& view) {
    std::vector<SeenMove> seen;
    CardList table = ToCardList(view.table);
    const std::size_t inDealing = view.moves.size() % kMovesPerDealing;
    for (std::size_t k = view.moves.size(); k-- > view.moves.size() - inDealing;) {
        const Move& move = view.moves[k];
        const CardId card = ToCardId(move.card);
        if (move.IsDiscard()) {
            table.Erase(card);
        } else {
            for (const Card& taken : *move.takenCards) table.push_back(ToCardId(taken));
        }
        if (move.player == view.OtherSeat()) {
            SeenMove entry{card, !move.IsDiscard(), {}, table};
            if (move.takenCards) entry.take = ToCardList(*move.takenCards);
            seen.push_back(entry);
        }
    }
    return seen;
}

int TakePoints(CardId played, const CardList& take) {
    return take.empty() ? 0 : PointsOf(take) + PointsOf(played);
}

// Whether the card may have been in the hand the normal computer made the move from.
bool FitsMove(CardId card, const SeenMove& move, GameType variant) {
    const CardList take = move.table.empty() ? CardList{} : LargestTake(card, move.table);
    const int points = TakePoints(card, take);
    const int movePoints = TakePoints(move.card, move.take);
    if (RulesOf(variant).HigherScoreWins()) {
        if (!move.isTake) {
            // It takes whenever it can, and puts a card with points down only when all have some.
            return take.empty() && (PointsOf(move.card) == 0 || PointsOf(card) > 0);
        }
        return points < movePoints || (points == movePoints && take.size <= move.take.size);
    }
    if (move.isTake) {
        // It takes only when every card must, with the take worth the fewest points.
        return !take.empty() &&
               (points > movePoints || (points == movePoints && take.size >= move.take.size));
    }
    return !take.empty() || ReverseDiscardRank(card) <= ReverseDiscardRank(move.card);
}

}  // namespace

UnseenDealer::UnseenDealer(const PlayerView& view) : otherHandSize_(view.Other().handSize) {
    if (view.deckSize > 0 && view.lastCardInDeck) {
        lastCardKept_ = true;
        lastCard_ = ToCardId(*view.lastCardInDeck);
    }
    const std::vector<SeenMove> seen = OtherSidesMovesOfThisDealing(view);
    for (const Card& card : view.unseen) {
        const CardId id = ToCardId(card);
        if (lastCardKept_ && id == lastCard_) continue;
        bool fits = true;
        for (const SeenMove& move : seen) fits = fits && FitsMove(id, move, view.variant);
        (fits ? fitting_ : others_).push_back(id);
    }
}

UnseenGuess UnseenDealer::Deal(RandomEngine& random) const {
    CardList fitting = fitting_;
    CardList others = others_;
    ShuffleRange(fitting.ids.begin(), fitting.ids.begin() + fitting.size, random);
    ShuffleRange(others.ids.begin(), others.ids.begin() + others.size, random);
    CardList pool = fitting;
    for (CardId id : others) pool.push_back(id);
    UnseenGuess guess;
    std::size_t next = 0;
    for (; next < pool.size && static_cast<int>(guess.otherHand.size) < otherHandSize_; ++next) {
        guess.otherHand.push_back(pool[next]);
    }
    // The rest of the deck in random order: the fitting ones left over must not come first.
    CardList rest;
    for (; next < pool.size; ++next) rest.push_back(pool[next]);
    ShuffleRange(rest.ids.begin(), rest.ids.begin() + rest.size, random);
    guess.deck = rest;
    if (lastCardKept_) guess.deck.push_back(lastCard_);
    return guess;
}

}  // namespace vorlin
