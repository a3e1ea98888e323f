/*
 * Chooses a card by sampling. It builds one candidate per distinct card, deals the unseen cards
 * out at random many times, plays every candidate to the end on each guess and keeps the one with
 * the highest total. The known position is built once, then copied per guess and again per
 * candidate, so no playout disturbs another.
 */
#include "ai/first_strong_player.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "ai/compact_take.h"
#include "ai/deck_playout.h"
#include "ai/playout_position.h"
#include "ai/unseen_deal.h"
#include "rules/game_params.h"
#include "rules/variant_rules.h"

namespace vorlin {

namespace {

// One move per card; cards of the same value and the same points lead to the same game, so
// only the first of them is tried.
std::vector<PlayoutMove> CandidateMoves(const CardList& hand, const CardList& table) {
    std::vector<PlayoutMove> candidates;
    for (std::uint8_t i = 0; i < hand.size; ++i) {
        bool repeated = false;
        // Value alone is not enough to call two cards equal: the ten of diamonds is worth 2
        // points, unlike the other tens.
        for (std::uint8_t j = 0; j < i; ++j) {
            repeated = repeated || (ValueOf(hand[j]) == ValueOf(hand[i]) &&
                                    PointsOf(hand[j]) == PointsOf(hand[i]));
        }
        if (repeated) continue;
        PlayoutMove move;
        move.handIndex = i;
        move.take = LargestTake(hand[i], table);
        move.isTake = !move.take.empty();
        candidates.push_back(move);
    }
    return candidates;
}

// As many guesses as the budget of played-out moves allows, within the bounds.
int GuessCount(const PlayerView& view, std::size_t candidates, const StrongSearch& search) {
    const int movesLeft = view.Own().handSize + view.Other().handSize + view.deckSize;
    // Each card in the hands or deck is played once, so 4 candidates with 40 cards left cost 160
    // moves per guess; a budget of 14000 then gives 87 guesses before clamping. The lower limit of
    // 1 avoids dividing by zero.
    const int perGuess = std::max(1, static_cast<int>(candidates) * movesLeft);
    return std::clamp(search.movesBudget / perGuess, search.fewestGuesses, search.mostGuesses);
}

ChosenMove ToChosenMove(const PlayoutMove& move) {
    ChosenMove chosen;
    chosen.handIndex = move.handIndex;
    if (move.isTake) chosen.take = ToCards(move.take);
    return chosen;
}

}  // namespace

ChosenMove ChooseFirstStrongMove(const PlayerView& view, std::uint64_t seed,
                                 const StrongSearch& search) {
    const std::vector<PlayoutMove> candidates =
        CandidateMoves(ToCardList(view.hand), ToCardList(view.table));
    if (candidates.empty()) return {};
    // A single candidate needs no comparison, so the whole search is skipped.
    if (candidates.size() == 1) return ToChosenMove(candidates.front());

    const UnseenDealer dealer(view);
    const DeckPlayout position = PlayoutPositionFrom(view);
    const int seat = static_cast<int>(view.seat);
    const auto other = static_cast<std::size_t>(view.OtherSeat());
    RandomEngine random(seed);
    std::vector<long> totals(candidates.size(), 0);
    const int guesses = GuessCount(view, candidates.size(), search);
    for (int guess = 0; guess < guesses; ++guess) {
        const UnseenGuess unseen = dealer.Deal(random);
        DeckPlayout dealt = position;
        dealt.seats[other].hand = unseen.otherHand;
        dealt.deck = unseen.deck;
        // Every candidate meets the same chances in its playout.
        const RandomEngine chances(random());
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            DeckPlayout playout = dealt;
            // PlayToEnd advances the engine it is given, so each candidate starts from its own
            // copy.
            RandomEngine playoutChances = chances;
            playout.Apply(candidates[c]);
            playout.PlayToEnd(playoutChances);
            // Plain sums can be compared because every candidate is played out equally often.
            totals[c] += PlayoutResult(playout, seat);
        }
    }
    std::size_t best = 0;
    for (std::size_t c = 1; c < candidates.size(); ++c) {
        // The strict comparison keeps the earlier card of the hand on a tie.
        if (totals[c] > totals[best]) best = c;
    }
    return ToChosenMove(candidates[best]);
}

}  // namespace vorlin
