#include "ai/strong_player.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ai/compact_take.h"
#include "ai/deck_playout.h"
#include "ai/markable_takes.h"
#include "ai/playout_position.h"
#include "ai/unseen_deal.h"
#include "rules/game_params.h"
#include "rules/variant_rules.h"

namespace vorlin {

namespace {

// A candidate and, in the reverse game, the table cards marked to make its take.
struct Candidate {
    PlayoutMove move;
    CardList selection;
};

CardList Without(const CardList& table, const CardList& taken) {
    CardList rest = table;
    for (CardId id : taken) rest.Erase(id);
    return rest;
}

CardList Joined(CardList first, const CardList& second) {
    for (CardId id : second) first.push_back(id);
    return first;
}

// The takes the card can make: in the regular game every take the marking accepts, and at the
// computer's seat also its largest take, which it makes unmarked; in the reverse game every
// marking the rule accepts, completed by the rule, and the largest take (nothing marked).
std::vector<Candidate> TakesOf(std::uint8_t index, CardId card, const CardList& table,
                               GameType variant, bool marksTakes) {
    std::vector<Candidate> takes;
    std::vector<TakeKind> kinds;
    auto add = [&](const CardList& take, const CardList& selection) {
        if (take.empty()) return;
        const auto kind = KindOf(take);
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) return;
        kinds.push_back(kind);
        Candidate candidate;
        candidate.move.handIndex = index;
        candidate.move.isTake = true;
        candidate.move.take = take;
        candidate.selection = selection;
        takes.push_back(candidate);
    };
    const bool completes = RulesOf(variant).completesTakes;
    if (completes || !marksTakes) add(LargestTake(card, table), {});
    for (const CardList& marked : MarkableTakes(card, table)) {
        add(completes ? Joined(marked, LargestTake(card, Without(table, marked))) : marked, marked);
    }
    return takes;
}

// Every legal move of each card: put down (in the reverse game only a card that takes nothing)
// and each take it can make. Cards of the same value and the same points lead to the same game,
// so only the first of them is tried.
std::vector<Candidate> CandidateMoves(const CardList& hand, const CardList& table, GameType variant,
                                      bool marksTakes) {
    std::vector<Candidate> candidates;
    for (std::uint8_t i = 0; i < hand.size; ++i) {
        bool repeated = false;
        for (std::uint8_t j = 0; j < i; ++j) {
            repeated = repeated || (ValueOf(hand[j]) == ValueOf(hand[i]) &&
                                    PointsOf(hand[j]) == PointsOf(hand[i]));
        }
        if (repeated) continue;
        std::vector<Candidate> takes = TakesOf(i, hand[i], table, variant, marksTakes);
        if (takes.empty() || !RulesOf(variant).completesTakes) {
            Candidate discard;
            discard.move.handIndex = i;
            candidates.push_back(discard);
        }
        candidates.insert(candidates.end(), takes.begin(), takes.end());
    }
    return candidates;
}

// A played-out move of the reverse game costs about twice one of the regular game: its
// tables grow long, and most moves ask every card for its take.
int MoveCostInHalves(GameType variant) {
    return RulesOf(variant).completesTakes ? 4 : 2;
}

// As many guesses as the share of the budget of played-out moves allows, within the bounds.
int GuessCount(const PlayerView& view, std::size_t candidates, int budget, int fewest, int most) {
    const int movesLeft = view.Own().handSize + view.Other().handSize + view.deckSize;
    const int perGuess =
        std::max(1, static_cast<int>(candidates) * movesLeft * MoveCostInHalves(view.variant));
    return std::clamp(budget * 2 / perGuess, fewest, most);
}

ChosenMove ToChosenMove(const Candidate& candidate) {
    ChosenMove chosen;
    chosen.handIndex = candidate.move.handIndex;
    if (candidate.move.isTake) {
        chosen.take = ToCards(candidate.move.take);
        chosen.selection = ToCards(candidate.selection);
    }
    return chosen;
}

// Plays the candidates out on guesses of the unseen cards, each guess dealt once for all of
// them and every candidate meeting the same chances, and adds up their results.
class Playouts {
  public:
    Playouts(const PlayerView& view, std::uint64_t seed)
        : dealer_(view),
          position_(PlayoutPositionFrom(view)),
          seat_(static_cast<int>(view.seat)),
          other_(static_cast<std::size_t>(view.OtherSeat())),
          random_(seed) {}

    void Play(const std::vector<const Candidate*>& candidates, int guesses,
              std::vector<long>& totals) {
        for (int guess = 0; guess < guesses; ++guess) {
            const UnseenGuess unseen = dealer_.Deal(random_);
            DeckPlayout dealt = position_;
            dealt.seats[other_].hand = unseen.otherHand;
            dealt.deck = unseen.deck;
            const PlayoutChances chances(random_());
            for (std::size_t c = 0; c < candidates.size(); ++c) {
                DeckPlayout playout = dealt;
                PlayoutChances playoutChances = chances;
                playout.Apply(candidates[c]->move);
                playout.PlayToEnd(playoutChances);
                totals[c] += PlayoutResult(playout, seat_);
            }
        }
    }

  private:
    const UnseenDealer dealer_;
    const DeckPlayout position_;
    const int seat_;
    const std::size_t other_;
    RandomEngine random_;
};

// The candidates in the order of their totals, best first; the earlier one on a tie.
std::vector<std::size_t> Ranked(const std::vector<long>& totals) {
    std::vector<std::size_t> order(totals.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return totals[a] > totals[b]; });
    return order;
}

}  // namespace

ChosenMove ChooseStrongMove(const PlayerView& view, std::uint64_t seed,
                            const StrongSearch& search) {
    const std::vector<Candidate> candidates = CandidateMoves(
        ToCardList(view.hand), ToCardList(view.table), view.variant, view.seat == Position::bottom);
    if (candidates.empty()) return {};
    if (candidates.size() == 1) return ToChosenMove(candidates.front());

    Playouts playouts(view, seed);
    // The first round spreads half of the budget over every candidate, the second spends the
    // other half on the best few, which the first round can rarely tell apart.
    std::vector<const Candidate*> all;
    for (const Candidate& candidate : candidates) all.push_back(&candidate);
    const bool twoRounds =
        search.finalists > 0 && candidates.size() > static_cast<std::size_t>(search.finalists);
    const int firstBudget = twoRounds ? search.movesBudget / 2 : search.movesBudget;
    std::vector<long> totals(all.size(), 0);
    playouts.Play(
        all, GuessCount(view, all.size(), firstBudget, search.fewestGuesses, search.mostGuesses),
        totals);
    const std::vector<std::size_t> ranked = Ranked(totals);
    if (!twoRounds) return ToChosenMove(*all[ranked.front()]);

    std::vector<const Candidate*> finalists;
    std::vector<long> finalTotals;
    for (std::size_t i = 0; i < static_cast<std::size_t>(search.finalists); ++i) {
        finalists.push_back(all[ranked[i]]);
        finalTotals.push_back(totals[ranked[i]]);
    }
    playouts.Play(
        finalists,
        GuessCount(view, finalists.size(), search.movesBudget - firstBudget, 0, search.mostGuesses),
        finalTotals);
    return ToChosenMove(*finalists[Ranked(finalTotals).front()]);
}

}  // namespace vorlin
